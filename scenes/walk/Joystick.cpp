/*
 * Turns the pointer into a virtual stick and tells listeners of press, drag and release. update()
 * polls the pointer and calls TouchDown(), TouchMove() and TouchUp(). TouchDown() fixes
 * touchOrigin, from which TouchMove() measures, and isOnArea makes a drag that began outside the
 * area count for nothing. awake() records the rest positions that ReplaceImmediate() restores, and
 * isStarted keeps the setters and onDisable() from using them earlier.
 */
#include "scenes/walk/Joystick.h"

#include <cmath>

#include "core/panels/PanelManager.h"
#include "core/util/Util1.h"
#include "engine/time/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

ENG_REGISTER(Joystick);

namespace {
// Shorter drags report no movement, so a resting finger does not start a walk.
constexpr float kDragStart = 10;

eng::PointerInput& pointer() { return eng::Engine::current().ext<eng::PointerInput>(); }

eng::Image* imageOf(eng::GameObject* o) { return o ? o->getComponent<eng::Image>() : nullptr; }
} // namespace

void Joystick::reflect(eng::Reflect<Joystick>& r) {
    r.field("joystick", &Joystick::joystick);
    r.field("joystickRadius", &Joystick::joystickRadius);
    r.field("touchArea", &Joystick::touchArea);
    r.field("m_enabled", &Joystick::m_enabled);
    r.field("m_visible", &Joystick::m_visible);
    r.field("locked", &Joystick::locked);
    r.field("showOP", &Joystick::showOP);
}

eng::Vec2 Joystick::pointerOnScreen() {
    const eng::Vec2 p = pointer().position();
    // The pointer is measured from the middle of the canvas: (0, 0) becomes (568, 320).
    return {p.x + eng::Canvas::kWidth / 2, p.y + eng::Canvas::kHeight / 2};
}

void Joystick::awake() {
    self = &gameObject();
    selfDefaultPosition = gameObject().transform().position();
    scaleFactor = 1; // the screen is the canvas
    if (touchArea.size() == 4) area_ = {touchArea[0], touchArea[1], touchArea[2], touchArea[3]};
    // A side above 1 means canvas units, and then all four values become fractions: a width of 568
    // on 1136 gives 0.5. A rectangle with both sides at most 1 is kept as it is.
    if (area_.width > 1 || area_.height > 1) {
        area_.x = area_.x * scaleFactor / eng::Canvas::kWidth;
        area_.width = area_.width * scaleFactor / eng::Canvas::kWidth;
        area_.y = area_.y * scaleFactor / eng::Canvas::kHeight;
        area_.height = area_.height * scaleFactor / eng::Canvas::kHeight;
    }
    // Must come before ReplaceImmediate(), which puts the knob back to this position.
    if (eng::GameObject* knob = joystick.get()) joystickDefaultLocalPos = knob->transform().localPosition();
    isStarted = true;
    isOnArea = isDragged = false;
    ReplaceImmediate();
    setVisible(m_visible);
}

void Joystick::setInputEnabled(bool value) {
    m_enabled = value;
    if (isStarted) Reset();
}

void Joystick::setVisible(bool value) {
    m_visible = value;
    if (isStarted) setImagesEnabled(value);
}

void Joystick::onDisable() {
    if (isStarted) Reset();
}

// Ends a drag without OnTouchUp; TouchUp() is the one that tells the listeners.
void Joystick::Reset() {
    isOnArea = isDragged = false;
    ReplaceImmediate();
}

void Joystick::update() {
    if (PanelManager::isUiShow || !showOP || !m_enabled) {
        // A drag cut off by a panel (or by switching walking off) ends here, so the walk does not
        // go on under the panel while the finger's release goes to the panel.
        if (isOnArea || isDragged) TouchUp();
        return;
    }
    eng::PointerInput& input = pointer();
    // The frame of the press only sets the origin; movement is read from the next frame on.
    // Release is tested on its own and without the interface check, so a drag ends even when the
    // finger lifts over a button.
    if (input.pressedThisFrame() && !Util1::CheckGuiRaycastObjects()) TouchDown();
    else if (input.isPressed() && !Util1::CheckGuiRaycastObjects()) TouchMove();
    if (input.releasedThisFrame()) TouchUp();
}

void Joystick::TouchDown() {
    const eng::Vec2 screen = pointerOnScreen();
    const float fx = screen.x / eng::Canvas::kWidth, fy = screen.y / eng::Canvas::kHeight;
    isOnArea = area_.contains(fx, fy);
    if (!isOnArea) return;
    // A locked stick stays put and measures from its knob; a free one jumps to the finger and
    // measures from the press.
    if (locked) {
        if (eng::GameObject* knob = joystick.get()) touchOrigin = knob->transform().position();
    } else {
        touchOrigin = {screen.x, screen.y, 0};
        // Fractions become positions around the canvas centre: fx 0.75 gives 0.75 * 1136 - 568 =
        // 284, fy 0.5 gives 0.
        gameObject().transform().setLocalPosition({fx * 1136 - 568, fy * 640 - 320, 0});
    }
    OnTouchDown.invoke();
}

void Joystick::TouchMove() {
    if (!isOnArea) return;
    const eng::Vec2 screen = pointerOnScreen();
    const float dx = (screen.x - touchOrigin.x) / scaleFactor, dy = (screen.y - touchOrigin.y) / scaleFactor;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d < kDragStart) return;
    show();
    isDragged = true;
    const float a = std::atan2(dy, dx);
    if (eng::GameObject* knob = joystick.get()) {
        // With radius 200 a drag of 300 holds the knob at 200 and gives power 1; a drag of 100
        // gives 0.5.
        d = std::min(d, joystickRadius);
        knob->transform().setLocalPosition({joystickDefaultLocalPos.x + d * std::cos(a),
                                            joystickDefaultLocalPos.y + d * std::sin(a), joystickDefaultLocalPos.z});
    }
    if (OnTouchMove.listenerCount() == 0) return;
    data.power = d / joystickRadius;
    data.radians = a;
    data.angle = a * 57.29578f;
    // atan2 yields -180 to 180 degrees, so straight down is -90 in angle and 270 here.
    data.angle360 = data.angle < 0 ? data.angle + 360 : data.angle;
    OnTouchMove.invoke(data);
}

void Joystick::TouchUp() {
    heid();
    // Cleared before the listeners run, so they find the drag already over.
    isOnArea = isDragged = false;
    OnTouchUp.invoke();
}

// Alpha hides the stick between drags, while setImagesEnabled() follows m_visible; show()
// therefore does not bring back a stick that was switched off.
void Joystick::setAlpha(float a) {
    if (auto* base = imageOf(&gameObject())) base->setAlpha(a);
    if (auto* knob = imageOf(gameObject().childCount() > 0 ? gameObject().child(0) : nullptr)) knob->setAlpha(a);
}

void Joystick::show() { setAlpha(1); }
void Joystick::heid() { setAlpha(0); }

void Joystick::setImagesEnabled(bool on) {
    if (auto* base = imageOf(&gameObject())) base->setEnabled(on);
    if (auto* knob = imageOf(joystick.get())) knob->setEnabled(on);
}

void Joystick::ReplaceImmediate() {
    // TouchDown() does not move a locked stick, so there is nothing to restore.
    if (!locked) gameObject().transform().setPosition(selfDefaultPosition);
    if (eng::GameObject* knob = joystick.get()) knob->transform().setLocalPosition(joystickDefaultLocalPos);
}
