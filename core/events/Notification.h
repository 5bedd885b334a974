#pragma once
#include <utility>
#include <vector>

#include "engine/object/callback.h"

// A multicast notification without arguments: listeners run in the order they were added. A listener
// made with eng::owned is dropped once its owner is destroyed, and skipped when an earlier listener of
// the same call destroyed it.
class Notification {
public:
    using Listener = eng::Callback<void()>;

    int add(Listener fn) {
        dropExpired();
        const int id = next_++;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void invoke() {
        dropExpired();
        auto copy = listeners_; // a listener may add or remove others
        for (auto& [id, fn] : copy) fn();
    }
    void clear() { listeners_.clear(); }
    // Listeners that can still run.
    size_t size() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.second.expired() ? 0 : 1;
        return n;
    }

private:
    void dropExpired() {
        std::erase_if(listeners_, [](const auto& l) { return l.second.expired(); });
    }
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};
