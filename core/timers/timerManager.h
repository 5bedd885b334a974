#pragma once
#include "core/timers/Timer.h"
#include "engine/object/game_object.h"

// The timer service: a persistent object ("timerManager") that advances every running timer each
// fixed step. Timers outlive scene changes; a timer whose callback is owned (eng::owned) is dropped,
// unfired, once that owner (a component or game object) is destroyed.
class timerManager : public eng::Component {
public:
    using TimerCallback = Timer::TimerCallback;
    using UserData = eng::Ref<eng::GameObject>;

    static eng::Ref<timerManager> instance;

    // The service; made (and kept across scene loads) when none exists.
    static timerManager& GetInstance();

    int addTimer(float start, TimerCallback function);
    int addTimer(float start, TimerCallback function, UserData userdata);
    int addTimer(float start, float interval, TimerCallback function);
    int addTimer(float start, float interval, TimerCallback function, UserData userdata);
    // Shorthands for eng::owned(owner, function): never fires once the owner is gone.
    int addTimer(const eng::Object& owner, float start, TimerCallback function, UserData userdata = {});
    int addTimer(const eng::Object& owner, float start, float interval, TimerCallback function, UserData userdata = {});
    // Stops a running timer without firing it; any other id (0, finished, cancelled) is ignored.
    void cancelTimer(int timerID);

    void awake() override;
    void fixedUpdate() override;

private:
    static int startTimer(float start, float interval, TimerCallback function, UserData userdata);
};
