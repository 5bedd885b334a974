/*
 * Plays the turning and picture puzzles inside a full room: it opens a view, taps parts of the
 * puzzle, then checks that completion swaps the puzzle for the "done" object and saves the step. A
 * shared routine does this for listed solutions and takes the way of tapping as an argument,
 * because one puzzle is tapped by world position instead of by view path. Two further tests look
 * at the reported event and at solving by the marks.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "tests/puzzles/frame/puzzle_room_fixture.h"
#include "engine/services/json_analytics.h"
#include "puzzles/rotation/Change_picture_op.h"
#include "puzzles/rotation/g1_s1_zhuananniu.h"
#include "puzzles/rotation/pic_ro.h"
#include "puzzles/rotation/pic_ro_g1.h"

namespace {

// Taps on a view's parts, then what its completion shows and saves.
struct Play {
    int hotspot;
    std::string view, puzzle;
    std::vector<std::pair<std::string, int>> taps; // part under the puzzle, times
    int step;
};

void playThrough(PuzzleRoom& game, const Play& c, const std::function<void(const std::string&)>& tap) {
    game.open(c.hotspot, c.view);
    auto& p = game.puzzle<baseGuizi>(c.view + "/" + c.puzzle);
    // Kept as a reference so that the loop sees each change, and taken before the first tap so
    // that no completion is missed.
    int& done = game.completions(p);
    for (const auto& [part, times] : c.taps)
        for (int i = 0; i < times; ++i) {
            EXPECT_EQ(done, 0) << "locked before its last tap";
            tap(c.view + "/" + c.puzzle + "/" + part);
        }
    game.advance(0.7);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(game.shown(c.view + "/" + c.puzzle));
    EXPECT_TRUE(game.shown(c.view + "/done"));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 6, c.step), 1);
}

} // namespace

TEST(PuzzleRoom, TurningAndCyclingPuzzlesAreSolvedByTapping) {
    // Taps run in list order and the last one has to be the one that solves, as playThrough
    // expects no completion before any tap. Disc 2 of the first row is on target from the start:
    // its four taps are a full turn.
    const Play cases[] = {
        {4, "s6_pic_ro", "ro", {{"1", 3}, {"2", 4}, {"3", 2}}, 4},
        {6, "s6_pic_ro_g1", "ro6", {{"1", 1}, {"2", 1}, {"5", 1}, {"3", 2}, {"4", 2}}, 6},
        {10, "s6_change_picture", "pics", {{"3", 3}, {"1", 1}, {"2", 2}}, 10},
        {11, "s6_knob", "knob", {{"1", 9}}, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        PuzzleRoom game;
        playThrough(game, c, [&](const std::string& path) { game.tapView(path, 0.25); });
    }
}

TEST(PuzzleRoom, TheTwinDiscsTurnOnTapsForwardedByTheirColliders) {
    PuzzleRoom game;
    const Play c{5, "s6_pic_ro1", "ro1", {{"1", 2}, {"2", 1}}, 5};
    playThrough(game, c, [&](const std::string& path) {
        // Read from the disc itself, because tapAt takes a world position; the quarter second
        // afterwards lets the turn finish.
        const auto at = game.get(std::string(Board::kRoot) + path).transform().position();
        game.tapAt(at.x, at.y);
        game.advance(0.25);
    });
}

TEST(PuzzleRoom, TheDiscsReportTheirEventOnce) {
    PuzzleRoom game;
    game.open(4, "s6_pic_ro");
    game.tapTimes("s6_pic_ro/ro/1", 3);
    game.tapTimes("s6_pic_ro/ro/3", 2);
    game.advance(0.7);
    auto events = game.analytics().of("game", "event");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "密室-转盘");
    EXPECT_EQ(events.back()["params"], nlohmann::ordered_json({{"完成", "转盘"}}));
    // Other events may be recorded in the room too, so this one is counted by name.
    int count = 0;
    for (const auto& e : events) count += e["name"] == "密室-转盘" ? 1 : 0;
    EXPECT_EQ(count, 1);
}

// The reset turns three discs home, which is not where the marks above the four discs that count
// point: the board is solved only by turning each of them to its mark.
TEST(PuzzleRoom, TheSixDiscsAreSolvedByTheirMarksNotByTheReset) {
    PuzzleRoom game;
    game.open(6, "s6_pic_ro_g1");
    auto& p = game.puzzle<baseGuizi>("s6_pic_ro_g1/ro6");
    int& done = game.completions(p);
    game.tapView("s6_pic_ro_g1/ro6/rstartBtn", 0.5);
    for (const char* disc : {"5", "6", "4", "4", "4", "4"}) game.tapView(std::string("s6_pic_ro_g1/ro6/") + disc, 0.25);
    EXPECT_EQ(done, 0) << "reset and a tap do not solve it";

    // Turn each disc that counts until its pointer matches the mark above it.
    for (int disc = 1; disc <= 4; ++disc) {
        const std::string piece = "s6_pic_ro_g1/ro6/" + std::to_string(disc);
        const float mark =
            game.get(std::string(Board::kRoot) + "s6_pic_ro_g1/marks/" + std::to_string(disc)).transform().localRotationZ();
        // The limit of four taps ends the loop for a disc that never meets its mark, and the check
        // on `done` then fails.
        for (int turn = 0; turn < 4 && done == 0; ++turn) {
            const float at = game.get(std::string(Board::kRoot) + piece).transform().localRotationZ();
            // Angles a full turn apart count as equal: 270 against -90 differs by 360, adding 0.5
            // gives 360.5, and the remainder 0.5 is below 1. Adding 0.5 first also lets a
            // difference of 359.8 pass, as 360.3 leaves 0.3.
            if (std::fmod(std::fabs(at - mark) + 0.5f, 360.f) < 1.f) break;
            game.tapView(piece, 0.25);
        }
    }
    game.advance(0.7);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(game.shown("s6_pic_ro_g1/done"));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 6, 6), 1);
}
