#pragma once
#include <functional>
#include <map>
#include <vector>

#include "core/events/EventName.h"
#include "engine/object/callback.h"

// The global event bus: listeners per event value, run in registration order. Lists only grow; a
// listener made with eng::owned is skipped once its owner is destroyed.
class EventCenterManager {
public:
    using Listener = eng::Callback<void()>;

    static EventCenterManager& Instance();

    void RegisterEvent(EventName eventnName, Listener listener);
    // Shorthand for eng::owned(owner, listener).
    void RegisterEvent(EventName eventnName, Listener listener, const eng::Object& owner);
    void TriggerEvent(EventName eventnName);
    size_t listenerCount(EventName eventnName) const;

private:
    std::map<EventName, std::vector<Listener>> dic;
};
