#pragma once
#include "engine/object/game_object.h"
#include "engine/physics/collider2d.h"

namespace eng {
class Canvas;
}

// A tap effect: each press on this object's collider shows a copy of "Prefabs/public/clickEffect"
// under "Canvas_ui" where the pointer is.
class sc_clickEffivt : public eng::Component, public eng::MouseHandler {
public:
    static constexpr const char* kEffect = "Prefabs/public/clickEffect";

    bool profbs = false;                // the template was loaded
    eng::Ref<eng::GameObject> showItem; // the last effect made
    eng::Ref<eng::GameObject> root;     // "Canvas_ui"
    eng::Ref<eng::Canvas> canvas;

    void start() override;
    void onMouseDown() override;
};
