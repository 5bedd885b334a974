#pragma once
#include <array>

#include "scenes/objects/baseGuizi.h"

// Up to six turning pieces, children "1" .. "6"; pieces 1 .. btnCount must stand at a1 .. a6.
// The reset button "rstartBtn" turns pieces 1 .. 3 back to step 0.
class pic_ro_g1 : public baseGuizi {
public:
    int btnCount = 0;
    std::array<eng::Ref<eng::GameObject>, 7> btn; // btn[1] .. btn[6]
    eng::Ref<eng::GameObject> rstartBtn;
    int star[7] = {}; // star1 .. star6
    int a[7] = {};    // a1 .. a6
    bool isOver = false;
    float jiaodu = 0; // degrees per tap

    static void reflect(eng::Reflect<pic_ro_g1>& r);

    void awake() override;
    void Click(eng::GameObject* piece);
    void Click1(eng::GameObject* button);
    void init();
    bool check() const;
    void success();
};
