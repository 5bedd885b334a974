/*
 * Builds a three by three sliding board in a bare scene, taps it as a player would, and compares
 * the puzzle's numbers with the pictures on screen. Each test makes the scene, switches the board
 * object on, then reads the puzzle's `list` as a flat array of nine cells. A breadth-first solver
 * supplies the expected answers: which boards can be solved, which tiles may move and which tile
 * to tap next. Slides take time, so pictures are compared only after the clock has been advanced
 * past them.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <unordered_map>

#include "tests/puzzles/frame/board_fixture.h"
#include "puzzles/frame/btnClick.h"
#include "puzzles/tiles/move_fk.h"
#include "tests/puzzles/tiles/tile_solver.h"

using namespace tile_test;

namespace {

// The scene comes from `make`, which also fills `home`; `expectOnBoard` and the tap helpers need
// it to have run. The caller switches the board on afterwards, so fields such as `isCheck` can
// still be set first.
struct Tiles : Board {
    template <class P = move_fk>
    P& make(int noneNumb = -1) {
        auto* o = board("fk");
        auto* tiles = world().create("btnRoot", o);
        auto* anchors = world().create("posRoot", o);
        for (int k = 1; k <= 9; ++k) {
            // Cells run row by row from the upper left, 110 units apart with y pointing up: k = 1
            // gives (-110, 110), k = 5 gives (0, 0) and k = 9 gives (110, -110).
            const eng::Vec3 at{-110.f + 110.f * ((k - 1) % 3), 110.f - 110.f * ((k - 1) / 3), 0};
            auto* tile = world().create(std::to_string(k), tiles);
            tile->transform().setSize({100, 100});
            tile->transform().setLocalPosition(at);
            tile->addComponent<eng::Image>();
            tile->addComponent<btnClick>();
            world().create(std::to_string(k), anchors)->transform().setLocalPosition(at);
            home[static_cast<size_t>(k - 1)] = at;
        }
        auto* p = o->addComponent<P>();
        // Follows the fallback expected of the puzzle: 5 stays 5, while -1, 0 and 12 all become 9.
        const int blank = noneNumb >= 1 && noneNumb <= 9 ? noneNumb : 9;
        // The blank tile stays where it was laid out; tiles slide over it.
        tiles->findChild(std::to_string(blank))->getComponent<eng::Image>()->raycastTarget = false;
        // The number goes in unadjusted, even when off the board, so the puzzle's own fallback is
        // what gets tested. The compile-time branch keeps this line out of the `move_fk` build.
        if constexpr (std::is_same_v<P, move_fk_g1>) p->noneNumb = noneNumb;
        return *p;
    }
    static Cells cells(const move_fk& p) { return boardOf(p); }
    eng::Vec3 at(const std::string& path) { return get(std::string(kRoot) + "fk/" + path).transform().localPosition(); }
    void tapTile(int k) { tap(std::string(kRoot) + "fk/btnRoot/" + std::to_string(k)); }
    // Every tile's picture, and the blank marker, stand on the cell the board gives them.
    void expectOnBoard(const move_fk& p) {
        const Cells c = cells(p);
        for (size_t i = 0; i < 9; ++i) {
            // The blank's own picture does not follow the board, so for that number the marker
            // under `posRoot` is compared instead.
            if (c[i] != p.blankNumber()) EXPECT_EQ(at("btnRoot/" + std::to_string(c[i])), home[i]) << "tile " << c[i];
            else EXPECT_EQ(at("posRoot/" + std::to_string(c[i])), home[i]) << "the blank marker";
        }
    }
    void solve(move_fk& p, const Solver& s) {
        // The solver rereads the board after each tap, and the 0.35 seconds let one slide finish
        // before the next begins.
        solveByTaps(p, s, [&](int tile) {
            tapTile(tile);
            advance(0.35);
        });
    }

    // Indexed by cell, from 0; at the goal, tile k stands on `home[k - 1]`.
    std::array<eng::Vec3, 9> home{};
};

} // namespace

TEST(SlidingTiles, EveryShuffleIsSolvableAndTheStartsAreSpread) {
    struct Case {
        int noneNumb; // -1: move_fk
        int blank;
    };
    for (const Case c : {Case{-1, 9}, Case{5, 5}}) {
        SCOPED_TRACE(c.blank);
        Tiles game;
        move_fk& p = c.noneNumb < 0 ? static_cast<move_fk&>(game.make()) : game.make<move_fk_g1>(c.noneNumb);
        p.gameObject().setActive(true);
        const Solver& solver = solverFor(c.blank);
        std::set<Cells> starts;
        // Ten columns let tile numbers 1 to 9 index directly; column 0 stays at zero.
        std::array<std::array<int, 10>, 9> seen{}; // seen[cell][tile]
        const int draws = 3000;
        for (int i = 0; i < draws; ++i) {
            // Shuffles again in place, without switching the object off and on.
            p.init();
            const Cells b = Tiles::cells(p);
            ASSERT_TRUE(solver.solvable(b)) << ::testing::PrintToString(b);
            starts.insert(b);
            for (size_t k = 0; k < 9; ++k) ++seen[k][static_cast<size_t>(b[k])];
        }
        // Among 181440 equally likely boards, 3000 draws would repeat only about 25 times, so 2900
        // distinct starts leaves ample room for chance.
        EXPECT_GT(starts.size(), 2900u) << "out of " << draws << " draws among 181440 boards";
        // An even spread puts each tile in each cell about 333 times; the bar is half of that,
        // 3000 / 9 / 2 = 166.
        for (size_t cell = 0; cell < 9; ++cell)
            for (int tile = 1; tile <= 9; ++tile)
                EXPECT_GT(seen[cell][static_cast<size_t>(tile)], draws / 9 / 2) << "tile " << tile << " in cell " << cell;
        game.expectOnBoard(p);
    }
}

TEST(SlidingTiles, OnlyATileNextToTheBlankSlides) {
    Tiles game;
    auto& p = game.make();
    p.gameObject().setActive(true);
    const Solver& solver = solverFor(9);
    const Cells before = Tiles::cells(p);
    const auto movable = solver.neighbours(before);
    for (int tile = 1; tile <= 9; ++tile) {
        if (std::find(movable.begin(), movable.end(), tile) != movable.end()) continue;
        // The blank's picture takes no raycasts, so a tap could not reach it; the handler is
        // called directly to show that it refuses the blank itself.
        if (tile == 9) p.Click1(game.find(std::string(Board::kRoot) + "fk/btnRoot/9"));
        else game.tapTile(tile); // diagonal or two away
        EXPECT_EQ(Tiles::cells(p), before) << "tile " << tile;
    }
    // Refused taps are silent as well as harmless, so the single sound counted below belongs to
    // the one legal slide.
    EXPECT_EQ(game.sounds("music/btnCommon"), 0);
    game.tapTile(movable.front());
    EXPECT_EQ(Tiles::cells(p), solver.slide(before, movable.front()));
    EXPECT_EQ(game.sounds("music/btnCommon"), 1);
    game.advance(0.35);
    game.expectOnBoard(p);
}

TEST(SlidingTiles, FastTapsOnOneTileLeaveEveryPictureOnItsCell) {
    Tiles game;
    auto& p = game.make();
    p.gameObject().setActive(true);
    // A tile that has just slid has swapped with the blank and is still next to it, so the same
    // tile can be tapped again and again.
    const int tile = solverFor(9).neighbours(Tiles::cells(p)).front();
    for (int i = 0; i < 7; ++i) {
        game.tapTile(tile); // back and forth, each tap during the last one's slide
        game.advance(0.05);
    }
    // Seven sounds for seven taps prove that no tap was dropped while a slide was still running.
    EXPECT_EQ(game.sounds("music/btnCommon"), 7);
    game.advance(0.4);
    game.expectOnBoard(p);
}

TEST(SlidingTiles, SolvedAsAPlayerTapsItCompletesAndStaysPlayable) {
    Tiles game;
    auto& p = game.make();
    int& done = game.completions(p);
    p.isCheck = true; // no gate
    p.checkStringList = {"6,2"};
    p.gameObject().setActive(true);
    const Solver& solver = solverFor(9);
    game.solve(p, solver);
    EXPECT_EQ(Tiles::cells(p), (Cells{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(done, 1);
    game.expectOnBoard(p);

    // At the goal the blank is in the last cell with tile 8 on its left. The first tap gives 1 to
    // 7, 9, 8, which is no goal and adds no completion; the second brings the goal back.
    game.tapTile(8);
    game.advance(0.35);
    EXPECT_EQ(done, 1);
    game.tapTile(8);
    game.advance(0.35);
    EXPECT_EQ(done, 2) << "reaching the goal again completes again";
}

TEST(SlidingTiles, ComingBackShowsANewShuffle) {
    Tiles game;
    auto& p = game.make();
    p.gameObject().setActive(true);
    const Cells first = Tiles::cells(p);
    p.gameObject().setActive(false);
    p.gameObject().setActive(true);
    EXPECT_NE(Tiles::cells(p), first);
    EXPECT_TRUE(solverFor(9).solvable(Tiles::cells(p)));
    game.expectOnBoard(p);
}

TEST(SlidingTiles, TheSceneDataChoosesTheBlank) {
    struct Case {
        int noneNumb, blank;
        bool complains;
    };
    // Zero falls back to 9 quietly, while 12 and -3 fall back with a message in the log.
    for (const Case c : {Case{5, 5, false}, Case{0, 9, false}, Case{12, 9, true}, Case{-3, 9, true}}) {
        SCOPED_TRACE(c.noneNumb);
        Tiles game;
        if (c.complains) game.allowContentWarnings(); // off the board on purpose
        auto& p = game.make<move_fk_g1>(c.noneNumb);
        int& done = game.completions(p);
        p.gameObject().setActive(true);
        // Switching the board on writes the number actually used back into the field, so 12 reads
        // as 9 from here on.
        EXPECT_EQ(p.noneNumb, c.blank);
        EXPECT_EQ(game.log().contains("is not on the board; 9 is used"), c.complains);
        EXPECT_TRUE(game.log().contains("count===="));
        EXPECT_TRUE(game.log().contains("all===="));
        game.solve(p, solverFor(c.blank));
        EXPECT_EQ(done, 1);
        // The middle cell holds 5 at the goal for either blank, because the blank keeps its own
        // number in `list`.
        EXPECT_EQ(p.list[1][1], 5);
        game.expectOnBoard(p);
    }
}

TEST(SlidingTiles, ATapFromSomethingNotOnTheBoardIsIgnored) {
    Tiles game;
    auto& p = game.make();
    p.gameObject().setActive(true);
    const Cells before = Tiles::cells(p);
    auto* stray = game.world().create("frame", &game.get(std::string(Board::kRoot) + "fk/btnRoot"));
    // The object sits among the tiles but its name is no tile number, and it has no button, so the
    // handler is called directly.
    p.Click1(stray);
    EXPECT_TRUE(game.log().contains("123123123"));
    EXPECT_EQ(Tiles::cells(p), before);
}
