/*
 * Keeps a list of listeners for each event and calls them in turn on TriggerEvent. The one bus is
 * made on first use and dropped by the reset hook, so registrations do not carry over.
 */
#include "core/events/EventCenterManager.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/base/statics.h"

namespace {
std::unique_ptr<EventCenterManager>& slot() {
    static std::unique_ptr<EventCenterManager> s;
    return s;
}
} // namespace

ENG_ON_RESET([] { slot().reset(); });

EventCenterManager& EventCenterManager::Instance() {
    if (!slot()) slot() = std::make_unique<EventCenterManager>();
    return *slot();
}

void EventCenterManager::RegisterEvent(EventName eventnName, Listener listener) {
    dic[eventnName].push_back(std::move(listener));
}

void EventCenterManager::RegisterEvent(EventName eventnName, Listener listener, const eng::Object& owner) {
    dic[eventnName].push_back(eng::owned(owner, std::move(listener)));
}

void EventCenterManager::TriggerEvent(EventName eventnName) {
    auto it = dic.find(eventnName);
    if (it == dic.end()) return;
    // By index, re-reading the length: a listener added during the dispatch runs in it too.
    for (size_t i = 0; i < it->second.size(); ++i) {
        // Copied because the listener may register another for this event, and the growing vector
        // would move the function while it runs.
        Listener fn = it->second[i];
        try {
            fn(); // does nothing once its owner is gone
        } catch (const std::exception& ex) {
            eng::Log::error(std::string("event listener failed: ") + ex.what());
        }
    }
}

// Counts listeners whose owner is gone too.
size_t EventCenterManager::listenerCount(EventName eventnName) const {
    auto it = dic.find(eventnName);
    return it == dic.end() ? 0 : it->second.size();
}
