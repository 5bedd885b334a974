#pragma once
#include <functional>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/ui_event.h"

// One drag of the stick, refilled before every move notification.
struct JoystickData {
    float radians = 0;
    float angle = 0;
    float angle360 = 0;
    float power = 0;
};

// A screen rectangle in fractions of the screen (or, when wider or higher than 1, canvas units).
struct JoystickRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool contains(float fx, float fy) const { return fx >= x && fx < x + width && fy >= y && fy < y + height; }
};

// The virtual stick: a press inside `touchArea` (not on the interface) starts a drag, the knob
// follows within `joystickRadius`, and the listeners hear the drag's direction and power.
class Joystick : public eng::Component {
public:
    eng::UiEvent<> OnTouchDown;
    eng::UiEvent<const JoystickData&> OnTouchMove;
    eng::UiEvent<> OnTouchUp;
    eng::Ref<eng::GameObject> joystick;
    float joystickRadius = 200;
    std::vector<float> touchArea{0, 0, 1, 1}; // x, y, width, height
    JoystickData data;
    eng::Vec3 touchOrigin{};
    float scaleFactor = 1;
    eng::Ref<eng::GameObject> self;
    eng::Vec3 selfDefaultPosition{};
    eng::Vec3 joystickDefaultLocalPos{};
    bool isStarted = false;
    bool isOnArea = false;
    bool isDragged = false;
    bool m_enabled = true;
    bool m_visible = true;
    bool locked = false;
    bool showOP = false;

    static void reflect(eng::Reflect<Joystick>& r);

    void awake() override;
    void update() override;
    void onDisable() override;

    // The stick's own input switch (the component's enabled flag is another thing).
    bool inputEnabled() const { return m_enabled; }
    void setInputEnabled(bool value);
    bool visible() const { return m_visible; }
    void setVisible(bool value);

    void Reset();
    void TouchDown();
    void TouchMove();
    void TouchUp();
    void AllHeid() { TouchUp(); }
    void show();
    void heid();
    void ReplaceImmediate();

    // The pointer in screen pixels: the 1136 by 640 canvas measured from its lower left corner.
    static eng::Vec2 pointerOnScreen();

private:
    JoystickRect area_;
    void setAlpha(float a);
    void setImagesEnabled(bool on);
};
