#pragma once
#include <array>

#include "scenes/objects/baseGuizi.h"

// A pop-up lock of up to five horizontal sliders "op/1" .. "op/5"; sliders 1 .. btnCount must
// stand at ans1 .. ans5. It pops in when enabled and a tap on its backdrop closes it.
class pic_R_L_move : public baseGuizi {
public:
    int btnCount = 0;
    int levelCount = 0;                                // positions in a row
    int lock[6] = {};                                  // lock1 .. lock5: position indices
    float targetPos[5] = {};                           // targetPos1 .. targetPos4: X of indices 0 .. 3
    int ans[6] = {};                                   // ans1 .. ans5
    std::array<eng::Ref<eng::GameObject>, 6> item_btn; // item_btn[1] .. item_btn[5]

    static void reflect(eng::Reflect<pic_R_L_move>& r);

    void awake() override;
    void onEnable() override;
    // A slider's tap, or the close handler for a tap on the backdrop.
    void Click1(eng::GameObject* node);
    void changePassWord(eng::GameObject* slider, int index);
    bool check() const;

private:
    void close();

    bool up[6] = {}; // false = towards higher indices
    bool isOpen = false;
    eng::Ref<eng::GameObject> Mask;
    eng::Ref<eng::GameObject> mask2;
};
