#pragma once
#include "puzzles/hanoi/hanoiTower.h"

// Starts scattered (left 4 3, middle 6 5, right 2 1); completes whenever a move finishes the tower
// on the middle peg. A move that leaves it unfinished closes baicuoCloseOP.
class HanluoTa : public hanoiTower {
public:
    static void reflect(eng::Reflect<HanluoTa>& r) { r.base<hanoiTower>(); }

    void check();

protected:
    void startStacks() override;
    void afterMove() override { check(); }
};
