/*
 * Solves the corridor's picture jigsaw and number square inside the real sample level and checks
 * what is shown, saved and reported. Corridor enters the level and walks to scene2; the tests then
 * open a close-up, swap slots or pay for the skip, and read the result from the views, SQLManager
 * and the analytics record. Restarting the game separates what was saved from what merely lived on
 * in an open view. After a restart, enter() must be called again before the corridor can be
 * tapped.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "puzzles/jigsaw/changePosOP.h"
#include "engine/services/json_analytics.h"

namespace {

// The corridor of the sample level, entered past the tutorial.
struct Corridor : Board {
    Corridor() {
        // Done before entering, so that the level opens without the tutorial in the way of the
        // taps.
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps progress
        enter();
    }
    // The level opens at its saved view: back to the corridor from there.
    void enter() {
        enterLevel(1);
        // rfind with position 0 is a prefix test, so it matches whichever corridor close-up was
        // saved. top() is read again below, because the return tap may already have led to scene2.
        if (top().rfind("s2_guizi", 0) == 0) tapView(top() + "/return");
        if (top() != "scene2") tapView("scene1/btn_3");
    }
    void tapView(const std::string& path, double settle = 0.7) {
        tap(kRoot + path);
        // Lets the view change finish before the next tap or check.
        advance(settle);
    }
    bool shown(const std::string& path) {
        auto* o = find(kRoot + path);
        return o && o->activeInHierarchy();
    }
    std::string top() { return PanelManager::GetInstance().panelList.back()->name(); }
    SQLManager& sql() { return SQLManager::GetInstance(); }
};

} // namespace

TEST(SampleLevelPuzzles, TheJigsawCompletesThroughItsBaseObjectAndStaysSolved) {
    Corridor game;
    game.tapView("scene2/btn_6");
    ASSERT_EQ(game.top(), "s2_guizi6");
    EXPECT_EQ(game.shows("s2_guizi6/pingtu/1"), 1);
    game.swap("s2_guizi6/pingtu/1", "s2_guizi6/pingtu/2");
    // Slots 1 and 2 are right now, but 3 and 4 are still exchanged, so the board must stay open.
    EXPECT_TRUE(game.shown("s2_guizi6/pingtu"));
    game.swap("s2_guizi6/pingtu/3", "s2_guizi6/pingtu/4");
    game.advance(0.7);
    EXPECT_FALSE(game.shown("s2_guizi6/pingtu"));
    EXPECT_TRUE(game.shown("s2_guizi6/done"));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 2, 6), 1);
    // Both reads pass the opposite of the result they expect, so the values must come from the
    // save.
    EXPECT_FALSE(game.sql().GetOPState("pingtu", 1, 2, true));
    EXPECT_TRUE(game.sql().GetOPState("pingtuDone", 1, 2, false));

    game.restartGame();
    game.enter();
    game.tapView("scene2/btn_6");
    EXPECT_FALSE(game.shown("s2_guizi6/pingtu")) << "rebuilt from the save";
    EXPECT_TRUE(game.shown("s2_guizi6/done"));
}

TEST(SampleLevelPuzzles, AnUnsolvedJigsawStartsAgainInANewView) {
    Corridor game;
    game.tapView("scene2/btn_6");
    game.swap("s2_guizi6/pingtu/1", "s2_guizi6/pingtu/2");
    game.tapView("s2_guizi6/return");
    game.tapView("scene2/btn_6");
    // Slot 1 still shows the swapped picture, since closing the view did not rebuild the board.
    EXPECT_EQ(game.shows("s2_guizi6/pingtu/1"), 2) << "the view is kept: so is its board";
    game.restartGame();
    game.enter();
    game.tapView("scene2/btn_6");
    EXPECT_EQ(game.shows("s2_guizi6/pingtu/1"), 1);
    EXPECT_TRUE(game.shown("s2_guizi6/pingtu"));
}

TEST(SampleLevelPuzzles, TheNumberSquareIsSolvedBySwapping) {
    Corridor game;
    game.tapView("scene2/btn_10");
    ASSERT_EQ(game.top(), "s2_guizi10");
    auto* square = game.get(std::string(Board::kRoot) + "s2_guizi10/shudu").getComponent<changePosOP_shudu>();
    ASSERT_NE(square, nullptr);
    // A copy of the intended arrangement, used as the goal for the swaps below.
    const std::vector<int> target = square->numbAns;
    auto at = [&](int k) { return game.shows("s2_guizi10/shudu/btn/" + std::to_string(k)); };
    // The square may complete on another valid arrangement before the goal is reached. It then
    // disappears, so the loop also stops once it is no longer shown.
    for (int k = 1; k <= 16 && game.shown("s2_guizi10/shudu"); ++k) {
        if (at(k) == target[k - 1]) continue;
        // Looks to the right for the wanted number in a slot where it is misplaced. Slots already
        // correct are skipped, so a swap never undoes one. Both arrangements hold the same numbers
        // and everything left of k is right, so such a slot exists.
        int from = k + 1;
        while (at(from) != target[k - 1] || at(from) == target[from - 1]) ++from;
        game.swap("s2_guizi10/shudu/btn/" + std::to_string(k), "s2_guizi10/shudu/btn/" + std::to_string(from));
    }
    game.advance(0.7);
    EXPECT_FALSE(game.shown("s2_guizi10/shudu"));
    EXPECT_TRUE(game.shown("s2_guizi10/done"));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 2, 10), 1);
}

TEST(SampleLevelPuzzles, TheNumberSquareCanBeSkippedForGold) {
    Corridor game;
    auto& gm = GameManager::GetInstance();
    // Exactly the price of the skip, which leaves 0.
    gm.setGoldCount(5 - gm.getGoldCount());
    game.tapView("scene2/btn_10");
    game.tapView("s2_guizi10/shudu/skip");
    EXPECT_EQ(gm.getGoldCount(), 0);
    EXPECT_TRUE(game.shown("s2_guizi10/done"));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 2, 10), 1);
}

TEST(SampleLevelPuzzles, TheCorridorReportsItsGoldSkipButNotItsJigsaw) {
    Corridor game;
    using Names = std::vector<std::string>;
    EXPECT_EQ(game.analytics().eventNames("game"), Names{"zq_in_scene01"}) << "the first visit";
    game.tapView("scene2/btn_6");
    game.swap("s2_guizi6/pingtu/1", "s2_guizi6/pingtu/2");
    game.swap("s2_guizi6/pingtu/3", "s2_guizi6/pingtu/4");
    game.advance(0.7);
    ASSERT_TRUE(game.shown("s2_guizi6/done"));
    EXPECT_EQ(game.analytics().eventNames("game"), Names{"zq_in_scene01"}) << "a jigsaw reports nothing";
    game.tapView("s2_guizi6/return");

    auto& gm = GameManager::GetInstance();
    // One less than the price, so the skip must open the message box instead.
    gm.setGoldCount(4 - gm.getGoldCount());
    game.tapView("scene2/btn_10");
    game.tapView("s2_guizi10/shudu/skip");
    EXPECT_EQ(game.analytics().eventNames("game").size(), 1u) << "short of gold: no skip, no event";
    // The box has to be gone before the skip button is tapped again.
    game.tap("Canvas_ui/Root/messageBoxHaveCB(Clone)/root/close");
    game.advance(0.5);

    // Added to the 4 still held, this more than covers the price.
    gm.setGoldCount(5);
    game.tapView("s2_guizi10/shudu/skip");
    ASSERT_TRUE(game.shown("s2_guizi10/done"));
    auto events = game.analytics().of("game", "event");
    // The entry event from the first visit comes first, the skip second.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "走廊房间-数独");
    EXPECT_EQ(events[1]["params"], nlohmann::ordered_json({{"跳过", "使用法郎跳过"}}));
    EXPECT_EQ(game.analytics().eventNames("eventlog"), Names{"zq_in_scene01"}) << "puzzle events go to one service";
}
