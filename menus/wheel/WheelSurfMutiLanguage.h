#pragma once
#include "engine/object/game_object.h"

// The label of the HUD's wheel button, in the device's own language.
class WheelSurfMutiLanguage : public eng::Component {
public:
    static constexpr int kOtherFontSize = 16;

    eng::Ref<eng::GameObject> text_WheelSurf;

    static void reflect(eng::Reflect<WheelSurfMutiLanguage>& r) { ENG_CHILD(r, text_WheelSurf, "Text"); }

    void start() override;
};
