#include "scenes/walk/JoystickManager.h"

#include <cmath>

#include "core/events/EventCenterManager.h"
#include "core/timers/timerManager.h"
#include "core/util/DesignerFault.h"
#include "engine/time/engine.h"
#include "engine/time/time.h"
#include "scenes/walk/Joystick.h"
#include "scenes/walk/NewplayerContl.h"

ENG_REGISTER(JoystickManager);

void JoystickManager::reflect(eng::Reflect<JoystickManager>& r) { r.field("moveSpeed", &JoystickManager::moveSpeed); }

void JoystickManager::awake() {
    eng::GameObject* joy = eng::Engine::current().world().find("Canvas_ui/Root/joy");
    if (joy) joystick = joy->getComponent<Joystick>();
    if (!joystick) designerFault(*this, "JoystickManager: no stick at Canvas_ui/Root/joy");
    isInit = true;
    // The event centre keeps these for the run; once this component is gone they do nothing.
    EventCenterManager::Instance().RegisterEvent(EventName::Move_Start, eng::owned(this, [this] { enableWalk(); }));
    EventCenterManager::Instance().RegisterEvent(EventName::Move_Stop, eng::owned(this, [this] { disableWalk(); }));
}

void JoystickManager::onEnable() { enableWalk(); }
void JoystickManager::onDisable() { disableWalk(); }
void JoystickManager::onDestroy() { cancelRearm(); }

void JoystickManager::enableWalk() {
    Joystick* stick = joystick.get();
    nc = gameObject().getComponent<NewplayerContl>();
    if (!stick) return;
    // Bound to this component: a destroyed manager's handlers are dropped.
    if (moveId_ == 0)
        moveId_ = stick->OnTouchMove.addListener(eng::owned(this, [this](const JoystickData& d) { OnJoystickMove(d); }));
    if (upId_ == 0) upId_ = stick->OnTouchUp.addListener(eng::owned(this, [this] { MoveOver(); }));
    stick->showOP = true;
    cancelRearm();
    eng::Ref<Joystick> ref(stick);
    rearmTimer_ = timerManager::GetInstance().addTimer(0.1f, eng::owned(this, [this, ref](int, eng::GameObject*) {
                                                           rearmTimer_ = 0;
                                                           if (ref) ref->showOP = true;
                                                       }));
}

void JoystickManager::disableWalk() {
    cancelRearm();
    Joystick* stick = joystick.get();
    if (!stick) return;
    stick->showOP = false;
    // Must precede the removal of the listeners: through OnTouchUp it reaches MoveOver(), which
    // stops the walk and saves its position.
    stick->TouchUp();
    stick->OnTouchMove.removeListener(moveId_);
    stick->OnTouchUp.removeListener(upId_);
    moveId_ = upId_ = 0;
}

void JoystickManager::cancelRearm() {
    if (rearmTimer_ == 0) return;
    // This also runs from onDisable() and onDestroy(), so the manager's instance is tested before
    // use.
    if (timerManager::instance) timerManager::GetInstance().cancelTimer(rearmTimer_);
    rearmTimer_ = 0;
}

namespace {
// The sideways part of the drag's direction. A drag straight up or down has none, though the cosine
// of the rounded right angle comes out a hair below 0, which would walk it left.
float sideways(float radians) {
    const float c = std::cos(radians);
    return std::fabs(c) < 1e-6f ? 0.0f : c;
}
} // namespace

void JoystickManager::OnJoystickMove(const JoystickData& data) {
    if (NewplayerContl* walk = nc.get())
        walk->StartMove(sideways(data.radians) * moveSpeed * eng::Time::deltaTime() * data.power);
}

void JoystickManager::MoveOver() {
    if (NewplayerContl* walk = nc.get()) walk->MoveOver();
}
