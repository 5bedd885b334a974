/*
 * Plays the sample level the way a player would, by tapping nodes and then checking which view is
 * on top, which nodes show and what was stored. The first test is one long chain in which each
 * step relies on the ones before it: a solved close-up unlocks hotspots in its room, and the
 * restart in the middle must bring all of that back. The other two tests each start a game of
 * their own and follow a single door or lever. Checks on a room's nodes come after the return to
 * that room, because a view under a close-up is inactive.
 */
#include <gtest/gtest.h>

#include "tests/scenes/items/item_level.h"
#include "tests/support/game_harness.h"
#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/store/SQLiteTT.h"
#include "engine/storage/prefs.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/rooms/scenePanel_common.h"

namespace {

// Ends in a slash so that a view's name, or a path below it, can be appended directly.
constexpr const char* kViews = "Canvas_scene/PanelRoot/";

// Starts a game and enters level 1 with the tutorial already passed; the pass has to come before
// the level is entered.
struct Level : GameHarness {
    Level() {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // past the tutorial: quitting keeps progress
        enterLevel(1);
    }
    std::string top() { return topView(); }
    // False for a node that is missing, inactive itself, or under an inactive parent, so a view
    // that was never opened also counts as not shown.
    bool shown(const std::string& path) {
        auto* o = find(kViews + path);
        return o && o->activeInHierarchy();
    }
    void tapView(const std::string& path) {
        tap(kViews + path);
        advance(0.7); // animations settle
    }
    // Returns the whole stored text, which repeats the key before the value, as in "L11OPlid0|0".
    std::string stored(const std::string& key) { return SQLiter::SQLiteTT::Instance->GetValue(key); }
    // Finds the room even while it is parked under a close-up, which lets a test ask about a
    // finished step without leaving the close-up. The room must already exist, since the result is
    // dereferenced unchecked.
    scenePanel_common& room(int n) {
        return *gameSceneManager::instance->FindGlobalOBJ("scene" + std::to_string(n))->getComponent<scenePanel_common>();
    }
};

} // namespace

TEST(LevelPlaythrough, ExploreCompleteLeaveComeBackAndExit) {
    Level game;
    ASSERT_EQ(game.top(), "scene1");
    EXPECT_TRUE(game.shown("scene1/btn_1"));
    EXPECT_FALSE(game.shown("scene1/btn_4")) << "the safe opens only after the bookcase";
    EXPECT_FALSE(game.shown("scene1/btn_19"));

    // The bookcase close-up: the drawer is closed, the lid and the box are there.
    game.tapView("scene1/btn_1");
    ASSERT_EQ(game.top(), "s1_guizi1");
    EXPECT_FALSE(game.shown("scene1")) << "the room is parked under the close-up";
    // The close-up's name is saved as soon as it opens, not only when the game is left.
    EXPECT_EQ(eng::Prefs::getString("curSceneTX_1"), "s1_guizi1");
    EXPECT_FALSE(game.shown("s1_guizi1/drawer"));
    EXPECT_FLOAT_EQ(game.find(std::string(kViews) + "s1_guizi1/drawer")->transform().localScale().x, 0.f)
        << "a hidden closable child waits at scale 0 for its pop-in";
    EXPECT_TRUE(game.shown("s1_guizi1/lid"));

    // Opening the box completes it: the drawer pops in, the lid goes, the room's step 3 is done,
    // the safe's hotspot unlocks and the room's cabinet opens.
    game.tapView("s1_guizi1/box/btn");
    EXPECT_TRUE(game.shown("s1_guizi1/drawer"));
    // Full scale is reached only because tapView lets 0.7 seconds pass after the tap.
    EXPECT_FLOAT_EQ(game.find(std::string(kViews) + "s1_guizi1/drawer")->transform().localScale().x, 1.f);
    EXPECT_FALSE(game.shown("s1_guizi1/lid"));
    // The study is inactive at this point, yet it already records the step.
    EXPECT_TRUE(game.room(1).GetOver(3));

    game.tapView("s1_guizi1/return");
    ASSERT_EQ(game.top(), "scene1");
    EXPECT_TRUE(game.shown("scene1/btn_4"));
    EXPECT_TRUE(game.shown("scene1/openGuiziRoot/柜子"));
    EXPECT_TRUE(game.shown("scene1/openGuiziRoot/柜子/信封"));

    // The note: an event view; tapping the note closes it for good.
    game.tapView("scene1/btn_2");
    ASSERT_EQ(game.top(), "s1_Event2");
    game.tapView("s1_Event2/root/note");
    EXPECT_FALSE(game.shown("s1_Event2/root/note"));
    game.tapView("s1_Event2/return");
    EXPECT_EQ(game.top(), "scene1");

    // The safe: closed and left on top when the game is left.
    game.tapView("scene1/btn_4");
    ASSERT_EQ(game.top(), "s1_guizi4");
    EXPECT_TRUE(game.shown("s1_guizi4/safe/root"));
    game.tapView("s1_guizi4/safe/close_btn");
    EXPECT_FALSE(game.shown("s1_guizi4/safe/root"));
    EXPECT_TRUE(game.shown("s1_guizi4/safe/open_btn"));

    // Leave the game and come back.
    game.restartGame();
    // From here on the state comes from what was saved. Nodes and rooms are looked up again by
    // path or name at each call, so nothing from before the restart is held on to.
    game.enterLevel(1);
    ASSERT_EQ(game.top(), "s1_guizi4") << "the same close-up is on top";
    EXPECT_FALSE(game.shown("s1_guizi4/safe/root"));
    EXPECT_TRUE(game.shown("s1_guizi4/safe/open_btn"));
    game.tapView("s1_guizi4/return");
    ASSERT_EQ(game.top(), "scene1");
    EXPECT_TRUE(game.shown("scene1/btn_4"));
    EXPECT_TRUE(game.shown("scene1/openGuiziRoot/柜子"));
    EXPECT_TRUE(game.room(1).GetOver(3));
    game.tapView("scene1/btn_1");
    EXPECT_TRUE(game.shown("s1_guizi1/drawer"));
    EXPECT_FALSE(game.shown("s1_guizi1/lid"));
    game.tapView("s1_guizi1/return");
    game.tapView("scene1/btn_2");
    EXPECT_FALSE(game.shown("s1_Event2/root/note"));
    game.tapView("s1_Event2/return");

    // The corridor's lever opens the study's door to the hall.
    game.tapView("scene1/btn_3");
    ASSERT_EQ(game.top(), "scene2");
    game.tapView("scene2/btn_1");
    ASSERT_EQ(game.top(), "s2_guizi1");
    game.tapView("s2_guizi1/lever/btn");
    EXPECT_FALSE(game.shown("s2_guizi1/lever"));
    EXPECT_TRUE(game.room(1).GetOver(10)) << "the parked study was told";
    game.tapView("s2_guizi1/return");
    // Back to the study first: its door hotspots cannot count as shown while the corridor is on
    // top.
    game.tapView("scene2/btn_9");
    ASSERT_EQ(game.top(), "scene1");
    EXPECT_FALSE(game.shown("scene1/btn_20"));
    ASSERT_TRUE(game.shown("scene1/btn_19"));
    EXPECT_FALSE(game.shown("scene1/btn_21")) << "the level's exit stays unused";

    // What was saved on the way.
    const std::pair<const char*, const char*> keys[] = {
        {"L11OPdrawer0", "L11OPdrawer0|1"},
        {"L11OPlid0", "L11OPlid0|0"},
        {"L11_OverGuiZi3", "L11_OverGuiZi3|1"},
        {"L11AllCanOpenName0", "L11AllCanOpenName0|4,19"},
        {"L11AllDontCanOpenName0", "L11AllDontCanOpenName0|20"},
        {"L11_GuiZiState_柜子0", "L11_GuiZiState_柜子0|1"},
        {"L10OPnote0", "L10OPnote0|0"},
        {"L11OPsafeRoot0", "L11OPsafeRoot0|0"},
        {"L11_GuiZiState_保险箱0", "L11_GuiZiState_保险箱0|0"},
        {"L11_OverGuiZi10", "L11_OverGuiZi10|1"},
        {"L12OPlever0", "L12OPlever0|0"},
    };
    // The lists keep the order of play: "4,19" holds btn_4, unlocked by the box, then btn_19,
    // unlocked by the lever, while btn_20, which the lever took away, is in the other list. For
    // single nodes 1 means shown and 0 hidden: the drawer ends at 1, the lid at 0.
    for (const auto& [key, text] : keys) EXPECT_EQ(game.stored(key), text) << key;

    // Through the door the suspects wait; without the evidence there is no accusing them.
    game.tapView("scene1/btn_19");
    ASSERT_EQ(game.top(), "s1_guizi19");
    EXPECT_TRUE(game.shown("s1_guizi19/maid/click"));
    EXPECT_FALSE(game.shown("s1_guizi19/verdict/accuse"));
    // Reaching the suspects does not yet mark the level as passed.
    EXPECT_EQ(eng::Prefs::getInt("IsPassOver"), 0);
}

// Goes straight to the lever, which needs neither the bookcase nor the safe to be opened first.
TEST(LevelPlaythrough, ThePulledLeverLeavesANoteOfWhatItDid) {
    Level game;
    game.tapView("scene1/btn_3");
    game.tapView("scene2/btn_1");
    ASSERT_EQ(game.top(), "s2_guizi1");
    EXPECT_FALSE(game.shown("s2_guizi1/pulled"));
    game.tapView("s2_guizi1/lever/btn");
    EXPECT_FALSE(game.shown("s2_guizi1/lever"));
    EXPECT_TRUE(game.shown("s2_guizi1/pulled/label")) << "not an empty screen";

    game.restartGame();
    game.enterLevel(1); // back where the player left: the closet, or the room before it
    // Taps only the part of the way that is left: none from the closet, btn_1 from scene2, btn_3
    // and then btn_1 from scene1.
    if (game.top() != "s2_guizi1") {
        if (game.top() != "scene2") game.tapView("scene1/btn_3");
        game.tapView("scene2/btn_1");
    }
    ASSERT_EQ(game.top(), "s2_guizi1");
    EXPECT_FALSE(game.shown("s2_guizi1/lever"));
    EXPECT_TRUE(game.shown("s2_guizi1/pulled/label")) << "and so it stays";
}

// With the lever not pulled, btn_20 is still the study's door; the first test shows btn_19 taking
// its place afterwards.
TEST(LevelPlaythrough, TheStudysLockedDoorSaysItIsLocked) {
    ItemLevel game;
    game.tapView("scene1/btn_20");
    ASSERT_EQ(game.top(), "s1_guizi20");
    EXPECT_TRUE(game.shown("s1_guizi20/locked"));
    game.tapView("s1_guizi20/return");
    EXPECT_EQ(game.top(), "scene1");
}
