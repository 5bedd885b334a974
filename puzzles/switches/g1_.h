#pragma once
#include <array>

#include "scenes/objects/baseGuizi.h"

// Five buttons that switch the five lamps "root/1" .. "root/5" in fixed patterns; every tap that
// leaves all five shown completes (again).
class g1_ : public baseGuizi {
public:
    std::array<eng::Ref<eng::GameObject>, 6> btn; // btn[1] .. btn[5], "btn1" .. "btn5"
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> reStartBtn;

    static void reflect(eng::Reflect<g1_>& r);

    void awake() override;
    void Click(eng::GameObject* button);
    void reStartBtnClick();
    void check();
    void oproot(int n);

private:
    void setLamp(int n, bool on);
};
