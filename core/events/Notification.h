#pragma once
#include <functional>
#include <utility>
#include <vector>

// A multicast notification without arguments: listeners run in the order they were added.
class Notification {
public:
    using Listener = std::function<void()>;

    int add(Listener fn) {
        const int id = next_++;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void invoke() const {
        auto copy = listeners_; // a listener may add or remove others
        for (auto& [id, fn] : copy)
            if (fn) fn();
    }
    void clear() { listeners_.clear(); }
    size_t size() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};
