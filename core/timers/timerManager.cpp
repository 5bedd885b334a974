/*
 * Keeps one live component that drives the shared task list, and turns each timer request into a
 * Timer on that list. The addTimer overloads all go through startTimer, and the owner forms wrap
 * the callback first. The tasks themselves live in mTask's static state, not in this component.
 */
#include "core/timers/timerManager.h"

#include <memory>

#include "engine/base/statics.h"
#include "engine/time/engine.h"

eng::Ref<timerManager> timerManager::instance;

ENG_REGISTER(timerManager);
ENG_ON_RESET([] { timerManager::instance.reset(); });

timerManager& timerManager::GetInstance() {
    // The handle reads null once the object is destroyed, so the next call builds a new service.
    if (timerManager* t = instance.get()) return *t;
    auto* obj = eng::Engine::current().world().create("timerManager");
    auto* t = obj->addComponent<timerManager>(); // its creation step runs at once
    instance = t;
    return *t;
}

void timerManager::awake() {
    // A copy placed in a scene becomes the driver if it wakes first; later copies leave the handle
    // alone.
    if (!instance) instance = this;
    gameObject().dontDestroyOnLoad();
}

void timerManager::fixedUpdate() {
    if (instance.get() != this) return; // one driver, however many copies a scene carries
    mTask::updateAll();
}

int timerManager::startTimer(float start, float interval, TimerCallback function, UserData userdata) {
    // Must be a shared_ptr: start() calls shared_from_this, and the list then keeps the timer
    // alive.
    auto timer = std::make_shared<Timer>(start, interval, std::move(function), std::move(userdata));
    return timer->start();
}

// Interval 0 makes a timer stop after its first firing.
int timerManager::addTimer(float start, TimerCallback function) { return startTimer(start, 0, std::move(function), {}); }

int timerManager::addTimer(float start, TimerCallback function, UserData userdata) {
    return startTimer(start, 0, std::move(function), std::move(userdata));
}

int timerManager::addTimer(float start, float interval, TimerCallback function) {
    return startTimer(start, interval, std::move(function), {});
}

// Start 1 with interval 0.5 is due 1, 1.5 and 2 seconds after this call.
int timerManager::addTimer(float start, float interval, TimerCallback function, UserData userdata) {
    return startTimer(start, interval, std::move(function), std::move(userdata));
}

int timerManager::addTimer(const eng::Object& owner, float start, TimerCallback function, UserData userdata) {
    return startTimer(start, 0, eng::owned(owner, std::move(function)), std::move(userdata));
}

int timerManager::addTimer(const eng::Object& owner, float start, float interval, TimerCallback function,
                           UserData userdata) {
    return startTimer(start, interval, eng::owned(owner, std::move(function)), std::move(userdata));
}

void timerManager::cancelTimer(int timerID) { mTask::remove(timerID); }
