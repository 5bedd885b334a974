/*
 * Declares a component whose press effect is picked by btnType; start must fill render before the
 * mouse handlers can change anything.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/collider2d.h"

namespace eng {
class SpriteRenderer;
}

// Press feedback for a sprite with a collider: a tint or another picture while pressed.
class BoxButton : public eng::Component, public eng::MouseHandler {
public:
    enum class BTN_TYPE { 普通点击 = 0, 颜色改变 = 1, 贴图改变 = 2 };

    std::string name = "ButtonSprite";
    BTN_TYPE btnType = BTN_TYPE::普通点击;
    std::vector<eng::Ref<eng::GameObject>> trs; // not used
    // Read from the renderer in start, so it is not among the reflected fields.
    std::string defauleSprite;
    std::string clickedSprite;
    // 200 / 255 is about 0.78, a slight darkening at full opacity.
    eng::Color color{200 / 255.f, 200 / 255.f, 200 / 255.f, 1};
    // Stays empty when the object has no SpriteRenderer; both handlers then return early.
    eng::Ref<eng::SpriteRenderer> render;

    static void reflect(eng::Reflect<BoxButton>& r) {
        r.field("name", &BoxButton::name);
        r.field("btnType", &BoxButton::btnType);
        r.field("trs", &BoxButton::trs);
        r.field("clickedSprite", &BoxButton::clickedSprite);
        r.field("color", &BoxButton::color);
    }

    void start() override;
    void onMouseDown() override;
    void onMouseUp() override;
};
