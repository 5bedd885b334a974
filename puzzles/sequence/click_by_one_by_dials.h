#pragma once
#include <array>

#include "puzzles/sequence/pressSequence.h"

// A dial whose pointer "item" turns to the pressed digit (1 at 0 degrees, each higher digit 45
// degrees further clockwise); "reStart" starts over and turns it back.
class click_by_one_by_g1_czs : public pressSequence {
public:
    bool isInit = false;
    eng::Ref<eng::GameObject> item;
    eng::Ref<eng::GameObject> reStart;

    static void reflect(eng::Reflect<click_by_one_by_g1_czs>& r);
    void restartClick(eng::GameObject* node);

protected:
    void findParts() override;
    bool soundFirst() const override { return false; }
    void showPress(eng::GameObject& part) override;
};

// Three turning dials "btn/1" .. "btn/3": pressing dial n turns it one 30-degree step; the other
// parts only count as presses. "rstartBtn" starts over.
class click_by_one_by_r_g1 : public pressSequence {
public:
    std::array<eng::Ref<eng::GameObject>, 4> btn; // btn[1] .. btn[3]
    eng::Ref<eng::GameObject> rstartBtn;
    int star1 = 0, star2 = 0, star3 = 0;

    static void reflect(eng::Reflect<click_by_one_by_r_g1>& r);
    void init() override;
    void Click(eng::GameObject* node);

protected:
    void findParts() override;
    void showPress(eng::GameObject& part) override;
    void enableReset() override { init(); }

private:
    int* step(int dial);
};
