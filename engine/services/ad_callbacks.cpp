/*
 * Holds listeners by placement and stores each owed callback as a closure that deliver() runs in
 * queue order. The listener is looked up when the closure runs, not when it is queued. A
 * replacement made in between therefore gets the call, and a missing or null listener drops it.
 */
#include "engine/services/ad_callbacks.h"

namespace eng {

void AdCallbacks::setListener(const std::string& placementId, std::shared_ptr<AdListener> listener) {
    listeners_[placementId] = std::move(listener);
}

AdListener* AdCallbacks::listener(const std::string& placementId) const {
    auto it = listeners_.find(placementId);
    return it == listeners_.end() ? nullptr : it->second.get();
}

void AdCallbacks::queueInit(std::function<void(AdInitListener&)> call) {
    pending_.push_back([this, call = std::move(call)] {
        // Held for the call, so a listener replacing itself stays alive until it returns.
        if (auto keep = init_) call(*keep);
    });
}

void AdCallbacks::queue(const std::string& placementId, std::function<void(AdListener&)> call) {
    pending_.push_back([this, placementId, call = std::move(call)] { callNow(placementId, call); });
}

void AdCallbacks::callNow(const std::string& placementId, const std::function<void(AdListener&)>& call) const {
    auto it = listeners_.find(placementId);
    if (it == listeners_.end() || !it->second) return;
    auto keep = it->second;
    call(*keep);
}

int AdCallbacks::deliver() {
    std::vector<std::function<void()>> now;
    // The swap leaves pending_ empty, so what a listener queues goes to a fresh list instead of
    // growing the one being iterated.
    now.swap(pending_);
    for (auto& c : now) c();
    return static_cast<int>(now.size());
}

void AdCallbacks::clear() {
    pending_.clear();
    listeners_.clear();
    init_.reset();
}

} // namespace eng
