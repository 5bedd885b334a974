/*
 * Checks the door puzzle inside the full level instead of on a hand-built board: how its room is
 * reached and labelled, and how a solved door is kept in the save. Taps go through the level's own
 * views, and the second test restarts the game to see the result rebuilt.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/frame/puzzle_room_fixture.h"
#include "engine/ui/text.h"
#include "puzzles/door/pingtuOP_g1_kaimen.h"

TEST(PuzzleRoom, IsReachedFromTheStudyAndLabelledFromTheTextTable) {
    PuzzleRoom game;
    EXPECT_EQ(game.top(), "scene6");
    // Kept as a copy, so it can be compared after the view changes. Either language is accepted
    // here, but the button in scene1 must show the same one.
    const std::string title = game.get(std::string(Board::kRoot) + "scene6/title").getComponent<eng::Text>()->text;
    EXPECT_TRUE(title == "机关室" || title == "Puzzle room") << title;
    game.tapView("scene6/btn_9");
    EXPECT_EQ(game.top(), "scene1");
    EXPECT_EQ(game.get(std::string(Board::kRoot) + "scene1/btn_12/label").getComponent<eng::Text>()->text, title);
}

TEST(PuzzleRoom, TheStoneDoorOpensOnceItsSixPatternsAreFinished) {
    PuzzleRoom game;
    game.open(1, "s6_kaimen");
    auto& door = game.puzzle<pingtuOP_g1_kaimen>("s6_kaimen/door");
    int& done = game.completions(door);
    auto tap = [&](const std::string& p) { game.tapView("s6_kaimen/door/" + p, 0.05); };
    auto place = [&](const std::string& piece, const std::string& slot) {
        tap("gzi/" + piece);
        tap(slot);
    };
    // The piece that starts in put/1 finishes pattern 5 by a move; the one in put_da/2 pattern 1.
    tap("put/1");
    tap("put/6");
    tap("put_da/2");
    tap("put_da/1");
    // Eight tray pieces join the two already moved, which makes ten, one for each slot the six
    // patterns use.
    place("2_1", "put_da/4");
    place("1_1", "put/10");
    place("2_2", "put_da/7");
    place("1_2", "put/12");
    place("1_3", "put/8");
    place("1_4", "put/13");
    place("2_3", "put_da/3");
    EXPECT_EQ(done, 0) << "five of six";
    EXPECT_TRUE(game.shown("s6_kaimen/door"));
    place("1_5", "put/11");
    game.advance(0.7);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(game.shown("s6_kaimen/door"));
    EXPECT_TRUE(game.shown("s6_kaimen/done"));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 6, 1), 1);

    game.restartGame();
    game.enter();
    game.open(1, "s6_kaimen");
    EXPECT_FALSE(game.shown("s6_kaimen/door")) << "rebuilt from the save";
    EXPECT_TRUE(game.shown("s6_kaimen/done"));
}
