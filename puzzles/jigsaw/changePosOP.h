#pragma once
#include <array>
#include <string>
#include <vector>

#include "puzzles/jigsaw/swapJigsaw.h"

// A jigsaw whose slots "1" .. "16" sit under the child "btn", with start and target from the scene
// data: slot k shows numb[k-1]; solved when numb equals the target exactly.
class changePosOP : public swapJigsaw {
public:
    eng::Ref<eng::GameObject> btnRoot;
    std::array<eng::Ref<eng::GameObject>, 17> btn; // btn[1] .. btn[16]
    std::vector<int> numb;
    std::string ansStr;
    bool hasSeleTransform = false; // the selection mark is a node under "seleRoot", not the outline
    eng::Ref<eng::GameObject> SeleTransform;
    std::vector<int> ansArray;

    static void reflect(eng::Reflect<changePosOP>& r);

    void awake() override;
    void check() override;
    void initBtnNumb(eng::GameObject* slot) override;
    int GetNumb(int slot) const override;
    void SetNumb(eng::GameObject* slot, int picture) override;
    void showOutLin(eng::GameObject* slot) override;
    void hideOutLine(eng::GameObject* slot) override;

protected:
    void buildBoard();
};

// A 4 by 4 number square: numb is shuffled once at creation; solved when every row and every
// column sums to ansNumb.
class changePosOP_shudu : public changePosOP {
public:
    int ansNumb = 0;
    std::vector<int> numbAns; // the designer list before the shuffle

    static void reflect(eng::Reflect<changePosOP_shudu>& r);

    void awake() override;
    void check() override;
    static std::vector<int>& ListRandom(std::vector<int>& list);
};
