#pragma once
#include "engine/ui/image.h"
#include "scenes/objects/baseGuizi.h"

// A fade step: on every enabling its interface image and its room sprite are shown, set to
// `startValue` alpha and faded to `EndValue` over `time` seconds; each fade completes the step
// when it ends (so with both set it completes twice).
class colorChange : public baseGuizi {
public:
    eng::Ref<eng::Image> changeImage;
    eng::Ref<eng::SpriteRenderer> spr;
    float time = 0;
    float startValue = 0;
    float EndValue = 0;

    static void reflect(eng::Reflect<colorChange>& r);

    void onEnable() override;
};
