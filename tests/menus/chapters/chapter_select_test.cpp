/*
 * Plays the chapter selection on the home screen and an older level list as a player would, from
 * saved flags to the scene that opens. Tests set unlock flags or preferences first and then load
 * the home scene or open the list, so that the screen is built from them. The results are read
 * back from node visibility, label text, the current level and the running scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/seams/GameSeams.h"
#include "core/state/GameManager.h"
#include "core/store/GameInfoDataManager.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/resources.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "menus/chapters/LevelPanel.h"
#include "menus/chapters/seleLevelPanel.h"
#include "tests/support/game_harness.h"

using eng::Prefs;

namespace {

constexpr const char* kPanel = "Canvas_ui/Root/homePanel/root/seleLevelPanel";

// Slot 7 hangs directly under the panel, while the other slots sit in the scrolling row.
std::string slotPath(int n) { return std::string(kPanel) + (n == 7 ? "/7" : "/Viewport/Content/" + std::to_string(n)); }

// What a player sees of a slot: hidden, locked (the template's look), playable or passed.
std::string look(GameHarness& game, int n) {
    eng::GameObject* s = game.find(slotPath(n));
    if (!s) return "missing";
    // Checked first, because the children's own flags say nothing about a slot whose parent chain
    // is inactive.
    if (!s->activeInHierarchy()) return "hidden";
    auto on = [s](const char* child) { return s->findChild(child)->activeSelf(); };
    if (on("Now") && on("sele") && !on("pass")) return "playable";
    if (on("pass") && !on("Now") && !on("sele")) return "passed";
    if (!on("Now") && !on("pass") && !on("sele")) return "locked";
    // A combination that fits no known look gets its own word, so the comparison fails and shows
    // it.
    return "mixed";
}

std::string textOf(GameHarness& game, const std::string& path) {
    eng::GameObject* o = game.find(path);
    auto* t = o ? o->getComponent<eng::Text>() : nullptr;
    // A missing node or label yields a readable marker instead of a crash, so the failed
    // comparison names the path.
    return t ? t->text : "<none at " + path + ">";
}

// The home screen again after the flags changed, as going home shows it.
void reopenHome(GameHarness& game) {
    game.loadScene("home");
    game.frames(1);
}

} // namespace

TEST(ChapterSelect, SlotsFollowTheUnlockFlags) {
    struct Case {
        std::set<int> unlocked;
        int passOver, passOver7;
        std::vector<std::string> looks; // slots 1 to 7
        float rowX;
    };
    // The highest unlocked chapter among 2 to 6 is the playable one and those before it count as
    // passed, even when their own flags are missing: with only 3 unlocked, slot 2 is passed too.
    // Slot 7 shows when chapter 2 or 7 is unlocked. IsPassOver turns slot 6 to passed by itself,
    // as the fifth case shows.
    const std::vector<Case> cases = {
        {{}, 0, 0, {"playable", "locked", "locked", "locked", "locked", "locked", "hidden"}, 0},
        {{2}, 0, 0, {"passed", "playable", "locked", "locked", "locked", "locked", "playable"}, 0},
        {{2, 3, 4, 5}, 0, 0, {"passed", "passed", "passed", "passed", "playable", "locked", "playable"}, -653},
        {{2, 3, 4, 5, 6}, 1, 1, {"passed", "passed", "passed", "passed", "passed", "passed", "passed"}, -653},
        {{}, 1, 0, {"playable", "locked", "locked", "locked", "locked", "passed", "hidden"}, 0},
        {{7}, 0, 0, {"playable", "locked", "locked", "locked", "locked", "locked", "playable"}, 0},
        {{3}, 0, 0, {"passed", "passed", "playable", "locked", "locked", "locked", "hidden"}, 0},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps flags from leaking: the fifth case unlocks nothing, right
        // after one that unlocked 2 to 6.
        GameHarness game;
        for (int n : c.unlocked) GameManager::UnlockLevel(n);
        Prefs::setInt("IsPassOver", c.passOver);
        Prefs::setInt("IsPassOver_7", c.passOver7);
        // The harness has already started the game by now, so the panel must be built again to
        // pick up the flags.
        reopenHome(game);
        game.advance(1.1);
        std::string where = "unlocked";
        for (int n : c.unlocked) where += " " + std::to_string(n);
        // Slots count from 1 and the vector from 0.
        for (int n = 1; n <= 7; ++n) EXPECT_EQ(look(game, n), c.looks[n - 1]) << where << ", slot " << n;
        EXPECT_FLOAT_EQ(game.get(std::string(kPanel) + "/Viewport/Content").transform().localPosition().x, c.rowX) << where;
        EXPECT_EQ(GameManager::GetLevelState(1), 1) << "chapter 1 is always unlocked";
    }
}

TEST(ChapterSelect, ShowsChapterNamesAndTheWaitingSpinnerSeesIt) {
    GameHarness game;
    EXPECT_EQ(textOf(game, slotPath(1) + "/Now/name"), "第一章");
    EXPECT_EQ(textOf(game, slotPath(2) + "/lock"), "未解锁");
    EXPECT_TRUE(GameSeams::chapterSelectExists());
    game.enterLevel(1);
    EXPECT_FALSE(GameSeams::chapterSelectExists()) << "the panel went with the home scene";
}

TEST(ChapterSelect, ChoosingChapterOneEntersTheSampleLevel) {
    GameHarness game;
    auto& sounds = game.engine().ext<eng::AudioSystem>().recorder();
    game.advance(1.1); // the menu's music has started
    // Drops what was played so far, so the count below covers only the tap.
    sounds.clear();
    game.tap(slotPath(1));
    EXPECT_EQ(sounds.count("music/btnCommon"), 1);
    game.runUntilScene("gameScene");
    EXPECT_EQ(GameManager::cur_level, 1);
    EXPECT_NE(game.find("Canvas_scene/PanelRoot/scene1"), nullptr);
}

TEST(ChapterSelect, ALockedChapterShowsItsMessageAndStaysHome) {
    GameHarness game;
    game.tap(slotPath(3));
    game.advance(0.5);
    EXPECT_EQ(textOf(game, "Canvas_ui/Root/messageBox(Clone)/root/message1"), "提示");
    EXPECT_EQ(textOf(game, "Canvas_ui/Root/messageBox(Clone)/root/message"), "请先完成上一章。");
    // Gives a wrongly started scene change time to show before the checks that the game stayed
    // home.
    game.frames(3);
    EXPECT_EQ(game.scene(), "home");
    EXPECT_FALSE(game.engine().scenes().loadPending());
}

TEST(ChapterSelect, ChapterTwoIsPastTheLastLevelAndLeadsHome) {
    GameHarness game;
    GameManager::UnlockLevel(2);
    reopenHome(game);
    game.tap(slotPath(2));
    game.runUntilScene("loading", 1);
    game.runUntilScene("home");
    // Entering chapter 2 marks the game as finished, although nothing in it was played.
    EXPECT_EQ(GameManager::GetInstance().GetIsPassOver(), 1);
}

TEST(ChapterSelect, SlotSevenWithChapterSevenLockedOpensTheMessagePanel) {
    GameHarness game;
    GameManager::UnlockLevel(2);
    reopenHome(game);
    // The slot's look follows chapter 2 here while chapter 7 itself is still locked, so looking
    // playable does not mean it can be entered.
    ASSERT_EQ(look(game, 7), "playable");
    game.tap(slotPath(7));
    game.frames(1);
    EXPECT_NE(game.find(std::string(kPanel) + "/messageBoxPanel(Clone)"), nullptr);
    EXPECT_EQ(game.scene(), "home");

    GameManager::UnlockLevel(7);
    reopenHome(game);
    game.tap(slotPath(7));
    game.runUntilScene("loading", 1);
    EXPECT_EQ(GameManager::cur_level, 7);
}

TEST(ChapterSelect, HomeButtonGoesThroughTheTransitSceneHome) {
    GameHarness game;
    game.tap(std::string(kPanel) + "/homeBtn");
    // Set by the tap itself, before the transit scene has loaded.
    EXPECT_EQ(GameManager::cur_level, 122);
    game.runUntilScene("loading", 1);
    game.runUntilScene("home");
    EXPECT_NE(game.find(kPanel), nullptr);
}

namespace {
// The older level list, placed on the home screen as scene data would place it.
struct LevelList : GameHarness {
    // Call once per game, after any flags the list should show are set. The half second lets the
    // opening scale finish, so that nodes have their final place before a tap.
    void open() {
        panel = eng::Resources::instantiate("Prefabs/public/LevelPanel", &get("Canvas_ui/Root"));
        frames(1);
        advance(0.5);
    }
    std::string at(const std::string& node) { return "Canvas_ui/Root/LevelPanel(Clone)/root/" + node; }
    eng::Ref<eng::GameObject> panel;
};
} // namespace

TEST(LevelList, ShowsChapterStatesAndGoldAndLoadsAnyLevelWithoutALockTest) {
    LevelList game;
    game.open();
    EXPECT_FLOAT_EQ(game.get("Canvas_ui/Root/LevelPanel(Clone)/root").transform().localScale().x, 1.f) << "scaled in";
    EXPECT_EQ(textOf(game, game.at("state2")), "未解锁");
    EXPECT_FALSE(game.get(game.at("ClearData/2")).activeSelf());
    EXPECT_EQ(textOf(game, game.at("tishi")), "看视频得法郎");
    EXPECT_EQ(textOf(game, game.at("gold/Text")), std::to_string(GameManager::GetInstance().getGoldCount()));

    GameManager::UnlockLevel(2);
    // The list is already open when the flag changes, so it is told to refresh its labels and
    // clear buttons.
    game.panel->getComponent<LevelPanel>()->Unlock();
    EXPECT_EQ(textOf(game, game.at("state2")), "已解锁");
    EXPECT_TRUE(game.get(game.at("ClearData/2")).activeSelf());

    // Only chapter 2 was unlocked above, yet level 5 loads.
    game.tap(game.at("5"));
    game.runUntilScene("loading", 1);
    EXPECT_EQ(GameManager::cur_level, 5);
}

TEST(LevelList, ClearingALateLevelCostsTwentyGoldOrOpensTheShopWithATip) {
    // The two amounts lie on either side of the price: 19 must be refused with nothing spent, and
    // 20 is just enough and leaves 0.
    for (int gold : {19, 20}) {
        LevelList game;
        GameManager::SetPassLevel(4);
        // Stands for progress saved inside level 4, which clearing must erase along with the
        // passed flag.
        Prefs::setInt("L4_GetItem1", 1);
        Prefs::setInt("goldCount", gold);
        game.open();
        ASSERT_TRUE(game.get(game.at("ClearData/4")).activeSelf()) << "level 4 was passed";
        game.tap(game.at("ClearData/4"));
        if (gold < LevelPanel::kClearPrice) {
            EXPECT_EQ(Prefs::getInt("goldCount"), 19);
            EXPECT_NE(game.find("Canvas_ui/Root/tipPanel(Clone)"), nullptr) << "tip 8";
            EXPECT_TRUE(Prefs::hasKey("L4_GetItem1"));
            EXPECT_TRUE(game.get(game.at("ClearData/4")).activeSelf());
        } else {
            EXPECT_EQ(Prefs::getInt("goldCount"), 0);
            EXPECT_EQ(textOf(game, game.at("gold/Text")), "0");
            EXPECT_FALSE(Prefs::hasKey("L4_GetItem1"));
            EXPECT_FALSE(Prefs::hasKey("isPassLevel4"));
            EXPECT_FALSE(game.get(game.at("ClearData/4")).activeSelf());
        }
    }
}

TEST(LevelList, ReturnScalesOutAndShowsTheMenu) {
    LevelList game;
    // With the menu hidden first, finding it active at the end proves that the return button
    // brought it back.
    game.hideHomeMenu();
    game.open();
    game.tap(game.at("return"));
    // The button disappears at once, while the panel itself is removed only after its closing
    // animation.
    EXPECT_FALSE(game.get(game.at("return")).activeSelf());
    game.advance(0.8);
    EXPECT_EQ(game.find("Canvas_ui/Root/LevelPanel(Clone)"), nullptr);
    EXPECT_TRUE(game.get("Canvas_ui/Root/homePanel/root").activeSelf());
}
