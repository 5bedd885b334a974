#pragma once
#include "engine/object/game_object.h"
#include "engine/object/math.h"

// The sliding about text of the menu: about_btn slides "gx" in, its close button slides it back.
class showGX : public eng::Component {
public:
    static constexpr float kShownX = 28.f;
    static constexpr double kSlideTime = 0.5;

    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> closeBtn;
    eng::Ref<eng::GameObject> about_btn;
    eng::Vec3 startPOS{};
    bool isClick = false;

    void start() override;
    void Click11(eng::GameObject* tr);
};
