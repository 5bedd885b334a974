/*
 * Plays both sliding-tile views inside the whole room: open the hotspot, leave, reopen, then tap
 * the tiles home along the solver's path. The completion counter reads zero before each tap and
 * one after the final wait, when the board has given way to the done view and the step is stored.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/frame/puzzle_room_fixture.h"
#include "tests/puzzles/tiles/tile_solver.h"

using namespace tile_test;

TEST(PuzzleRoom, BothSlidingTileBoardsAreSolvedByTapping) {
    struct Case {
        int hotspot;
        std::string view, board;
        int blank, step;
    };
    const Case cases[] = {{2, "s6_move_fk", "tiles", 9, 2}, {3, "s6_move_fk_g1", "tilesMid", 5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        PuzzleRoom game;
        game.open(c.hotspot, c.view);
        const std::string board = c.view + "/" + c.board;
        auto& p = game.puzzle<move_fk>(board);
        int& done = game.completions(p);
        EXPECT_TRUE(solverFor(c.blank).solvable(boardOf(p)));
        // Copied before leaving, because p stays bound to the same component and shows the new
        // shuffle after reopening.
        const auto first = boardOf(p);
        game.tapView(c.view + "/return");
        game.open(c.hotspot, c.view);
        EXPECT_NE(boardOf(p), first) << "coming back shows a new shuffle";

        solveByTaps(p, solverFor(c.blank), [&](int tile) {
            EXPECT_EQ(done, 0) << "locked until every tile is home";
            game.tapView(board + "/btnRoot/" + std::to_string(tile), 0.35);
        });
        game.advance(0.7);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(game.shown(board));
        EXPECT_TRUE(game.shown(c.view + "/done"));
        EXPECT_EQ(game.sql().GetOverGuiZi(1, 6, c.step), 1);
    }
}
