#pragma once
// Every sliding-tile board a player can reach from the goal, and the way back home.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "puzzles/tiles/move_fk.h"

namespace tile_test {

using Cells = std::array<int, 9>; // the tile in each cell, row by row

// Every board a player can reach from the goal, each with the tile to tap to come one step nearer.
struct Solver {
    explicit Solver(int blank) : blank(blank) {
        Cells goal{1, 2, 3, 4, 5, 6, 7, 8, 9};
        towardsGoal[goal] = 0;
        std::vector<Cells> frontier{goal};
        while (!frontier.empty()) {
            std::vector<Cells> next;
            for (const Cells& b : frontier)
                for (int tile : neighbours(b)) {
                    Cells c = slide(b, tile);
                    if (towardsGoal.emplace(c, tile).second) next.push_back(c);
                }
            frontier = std::move(next);
        }
    }
    std::vector<int> neighbours(const Cells& b) const {
        int at = 0;
        while (b[static_cast<size_t>(at)] != blank) ++at;
        std::vector<int> out;
        const int r = at / 3, c = at % 3;
        if (c > 0) out.push_back(b[static_cast<size_t>(at - 1)]);
        if (c < 2) out.push_back(b[static_cast<size_t>(at + 1)]);
        if (r > 0) out.push_back(b[static_cast<size_t>(at - 3)]);
        if (r < 2) out.push_back(b[static_cast<size_t>(at + 3)]);
        return out;
    }
    Cells slide(Cells b, int tile) const {
        size_t t = 0, e = 0;
        for (size_t i = 0; i < 9; ++i) {
            if (b[i] == tile) t = i;
            if (b[i] == blank) e = i;
        }
        std::swap(b[t], b[e]);
        return b;
    }
    bool solvable(const Cells& b) const { return towardsGoal.count(b) > 0; }

    int blank;
    std::map<Cells, int> towardsGoal; // the tile whose slide made this board from one nearer the goal
};

// Solvers are built once per blank: each walks all 181440 boards.
inline const Solver& solverFor(int blank) {
    static std::map<int, Solver> solvers;
    return solvers.try_emplace(blank, blank).first->second;
}

// The board as the puzzle holds it, cell by cell.
inline Cells boardOf(const move_fk& p) {
    Cells c{};
    for (size_t i = 0; i < 9; ++i) c[i] = p.list[i / 3][i % 3];
    return c;
}

// Taps the way home, as a player would; `tapTile` taps one tile and lets it slide.
inline void solveByTaps(const move_fk& p, const Solver& s, const std::function<void(int)>& tapTile) {
    for (int steps = 0; steps < 40; ++steps) {
        auto it = s.towardsGoal.find(boardOf(p));
        ASSERT_NE(it, s.towardsGoal.end()) << "an unsolvable board";
        if (it->second == 0) return;
        tapTile(it->second);
    }
    FAIL() << "no way home";
}

} // namespace tile_test
