#pragma once
#include <array>

#include "scenes/objects/baseGuizi.h"

// A knob "1" that turns 30 degrees per tap through twelve steps; each step lights a number of the
// lamps under "lightRoot". Step 9 opens it, every time it is reached.
class g1_s1_zhuananniu : public baseGuizi {
public:
    static const std::array<int, 12> arr; // lamps lit per step

    eng::Ref<eng::GameObject> btn1;
    eng::Ref<eng::GameObject> lightRoot;
    int star1 = 0;
    float jiaodu = 30;

    static void reflect(eng::Reflect<g1_s1_zhuananniu>& r);

    void awake() override;
    void Click(eng::GameObject* knob);
    void change();
};
