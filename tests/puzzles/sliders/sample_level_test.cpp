/*
 * Checks the slider locks as they are wired into a room: opened from a hotspot, solved by taps,
 * then replaced by their done view with the step saved. The first test runs two locks from a
 * table, one that opens on the last move and one that waits for its button. The second follows the
 * pop-up lock through opening, closing on the backdrop and solving. The completion counter is a
 * reference, so it is taken once before the taps and read again after them.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/frame/puzzle_room_fixture.h"
#include "puzzles/sliders/pic_R_L_move.h"
#include "puzzles/sliders/pic_UP_Down_move.h"

TEST(PuzzleRoom, TheSliderLocksOpenAtTheirCombination) {
    struct Case {
        int hotspot;
        std::string view, lock;
        // Numbers of taps, not target positions: each tap moves a slider one place along its row.
        std::vector<std::pair<std::string, int>> taps;
        std::string ok; // tapped last, when the lock has one
        int step;
    };
    const Case cases[] = {
        {12, "s6_slider_lock", "lock", {{"1", 2}, {"2", 3}, {"3", 1}}, "", 12},
        {13, "s6_slider_ok", "okLock", {{"1", 1}, {"2", 3}, {"3", 2}}, "okBtn", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        PuzzleRoom game;
        game.open(c.hotspot, c.view);
        const std::string lock = c.view + "/" + c.lock;
        int& done = game.completions(game.puzzle<pic_UP_Down_move>(lock));
        if (!c.ok.empty()) {
            // Two taps on slider 1 alone differ from the listed combination, which has one. The
            // restart that follows matters, because the counts in taps are relative to the start
            // positions.
            game.tapTimes(lock + "/1", 2);
            game.tapView(lock + "/" + c.ok);
            EXPECT_EQ(done, 0) << "a wrong combination stays locked";
            game.tapView(lock + "/reStartBtn");
        }
        for (const auto& [slider, times] : c.taps) {
            // Checked before each slider, so a lock that opens before the last one is set fails
            // here.
            EXPECT_EQ(done, 0);
            game.tapTimes(lock + "/" + slider, times);
        }
        if (!c.ok.empty()) {
            EXPECT_EQ(done, 0) << "the OK lock waits for its button";
            game.tapView(lock + "/" + c.ok);
        }
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(game.shown(lock));
        EXPECT_TRUE(game.shown(c.view + "/done"));
        EXPECT_EQ(game.sql().GetOverGuiZi(1, 6, c.step), 1);
    }
}

TEST(PuzzleRoom, ThePopUpLockOpensFromItsButtonAndClosesOnItsBackdrop) {
    PuzzleRoom game;
    game.open(14, "s6_slider_popup");
    EXPECT_FALSE(game.shown("s6_slider_popup/popup"));
    game.tapView("s6_slider_popup/opener/click");
    ASSERT_TRUE(game.shown("s6_slider_popup/popup"));
    auto& lock = game.puzzle<pic_R_L_move>("s6_slider_popup/popup");
    int& done = game.completions(lock);
    EXPECT_EQ(game.get(std::string(Board::kRoot) + "s6_slider_popup/popup").transform().localScale().x, 1);

    game.tapTimes("s6_slider_popup/popup/op/1", 1);
    game.tapView("s6_slider_popup/popup/Image");
    EXPECT_TRUE(game.shown("s6_slider_popup/popup")) << "the picture does not close it";
    game.tapAt(-450, 0);
    game.advance(0.6);
    EXPECT_FALSE(game.shown("s6_slider_popup/popup")) << "the backdrop does";
    game.tapView("s6_slider_popup/opener/click");
    EXPECT_EQ(lock.lock[1], 1) << "its sliders stay where they were";

    // Adds to the tap made before the pop-up was closed, so slider 1 has moved twice in total.
    game.tapTimes("s6_slider_popup/popup/op/1", 1);
    game.tapTimes("s6_slider_popup/popup/op/2", 3);
    EXPECT_EQ(done, 0);
    game.tapTimes("s6_slider_popup/popup/op/3", 1);
    game.advance(0.7);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(game.shown("s6_slider_popup/popup"));
    EXPECT_FALSE(game.shown("s6_slider_popup/opener"));
    EXPECT_TRUE(game.shown("s6_slider_popup/done"));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 6, 14), 1);
}
