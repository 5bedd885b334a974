#pragma once
#include <array>
#include <vector>

#include "puzzles/hanoi/hanoiTower.h"

// The tavern's tower: starts whole on the middle peg. A whole tower on the left or on the right peg
// opens what scene 18 keeps under "g1_s18_guizi1_1" or "g1_s18_guizi1_2"; Move_L and Move_R carry it
// there at once for ten gold.
class HanluoTa_1 : public hanoiTower {
public:
    static constexpr int kMovePrice = 10;

    std::vector<eng::Ref<eng::GameObject>> allChild; // the discs from "6" to "1"
    eng::Ref<eng::GameObject> Move_L, Move_R;
    std::vector<int> aa = {6, 5, 4, 3, 2, 1};

    static void reflect(eng::Reflect<HanluoTa_1>& r);

    void awake() override;
    void check(bool isSkip);
    void Click_move(eng::GameObject* node);
    void change();

protected:
    void startStacks() override;
    void afterMove() override { check(false); }

private:
    void moveTower(int side);
};
