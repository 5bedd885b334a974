#pragma once
#include <string>

#include "engine/tween/tween.h"
#include "scenes/objects/baseGuizi.h"

// Types an interface text into its own label at the talk panel's pace, then completes.
class readText : public baseGuizi {
public:
    int TextID_ByOther = 0;
    float speed = 0;
    eng::Ref<eng::Text> talkText;
    eng::Tween ter;

    static void reflect(eng::Reflect<readText>& r);
    void onEnable() override;
};
