#pragma once
#include <functional>
#include <map>
#include <vector>

#include "core/events/EventName.h"
#include "engine/object/ref.h"

// The global event bus: listeners per event value, run in registration order. Lists only grow; a
// listener registered with an owner is skipped once that owner is destroyed.
class EventCenterManager {
public:
    using Listener = std::function<void()>;

    static EventCenterManager& Instance();

    void RegisterEvent(EventName eventnName, Listener listener);
    void RegisterEvent(EventName eventnName, Listener listener, const eng::Object& owner);
    void TriggerEvent(EventName eventnName);
    size_t listenerCount(EventName eventnName) const;

private:
    struct Entry {
        Listener fn;
        std::shared_ptr<eng::Life> owner; // empty: not bound to an object
        bool bound = false;
    };
    std::map<EventName, std::vector<Entry>> dic;
};
