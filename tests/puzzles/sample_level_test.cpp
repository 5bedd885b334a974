/*
 * Plays two puzzles of the sample level from its corridor: a jigsaw and a number square, both
 * solved by swapping pieces. Corridor skips the tutorial and walks to the corridor view, and the
 * tests then open a cabinet, swap, and check which object is shown and what was saved. Restarting
 * the game and calling enter() again separates what lives in an open view from what is kept in the
 * save.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "core/GameManager.h"
#include "core/GuideManager.h"
#include "core/PanelManager.h"
#include "core/SQLManager.h"
#include "puzzles/changePosOP.h"

namespace {

// The corridor of the sample level, entered past the tutorial.
struct Corridor : Board {
    // The tutorial must be marked as passed before the level is entered.
    Corridor() {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps progress
        enter();
    }
    // The level opens at its saved view: back to the corridor from there.
    void enter() {
        enterLevel(1);
        // The prefix test catches a save that reopens in a cabinet view of scene 2; leaving the
        // cabinet comes first, and the next line then goes on from scene 1 if needed.
        if (top().rfind("s2_guizi", 0) == 0) tapView(top() + "/return");
        if (top() != "scene2") tapView("scene1/btn_3");
    }
    void tapView(const std::string& path, double settle = 0.7) {
        // The default of 0.7 seconds lets a view finish opening or closing before the next step
        // looks at it.
        tap(kRoot + path);
        advance(settle);
    }
    bool shown(const std::string& path) {
        // A missing object counts as not shown, so a wrong path would satisfy an EXPECT_FALSE.
        auto* o = find(kRoot + path);
        return o && o->activeInHierarchy();
    }
    // Needs at least one open panel, since back() on an empty list is undefined.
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
    EXPECT_TRUE(game.shown("s2_guizi6/pingtu"));
    // The first swap left pieces 3 and 4 out of place; this one completes the picture.
    game.swap("s2_guizi6/pingtu/3", "s2_guizi6/pingtu/4");
    game.advance(0.7);
    EXPECT_FALSE(game.shown("s2_guizi6/pingtu"));
    EXPECT_TRUE(game.shown("s2_guizi6/done"));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 2, 6), 1);
    // In both calls the last argument is the opposite of the expected answer, so getting it back
    // unchanged would fail the test.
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
    EXPECT_EQ(game.shows("s2_guizi6/pingtu/1"), 2) << "the view is kept: so is its board";
    // After a restart the view is built anew, and an unsolved board has nothing saved to restore.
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
    // A copy of the target, where place k, counted from 1, has index k - 1.
    const std::vector<int> target = square->numbAns;
    auto at = [&](int k) { return game.shows("s2_guizi10/shudu/btn/" + std::to_string(k)); };
    // Fills the places from left to right, and each swap settles place k for good. The loop also
    // ends once the puzzle is hidden, which happens when it is solved.
    for (int k = 1; k <= 16 && game.shown("s2_guizi10/shudu"); ++k) {
        if (at(k) == target[k - 1]) continue;
        // Looks to the right for the digit wanted at k, passing over places that already hold
        // their own digit, so a swap does not undo a correct one. With target 1,2,2 and board
        // 2,2,1, place 1 takes its 1 from place 3 and all three are right. The search ends only
        // because the board holds the same digits as the target.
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
    // The argument is the change needed to reach 5, for example -15 from a balance of 20. Skipping
    // then has to use up exactly that amount.
    gm.setGoldCount(5 - gm.getGoldCount());
    game.tapView("scene2/btn_10");
    game.tapView("s2_guizi10/shudu/skip");
    EXPECT_EQ(gm.getGoldCount(), 0);
    EXPECT_TRUE(game.shown("s2_guizi10/done"));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 2, 10), 1);
}
