#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An event with the chosen network's code. Handlers are added and removed by swapping in a new
// handler list (compare-and-swap), so any thread may subscribe; raising calls a snapshot of the list.
class AdShowEvent {
public:
    using Handler = std::function<void(const std::string&)>;

    int add(Handler fn) {
        const int id = next_.fetch_add(1);
        update([&](List& l) { l.emplace_back(id, fn); });
        return id;
    }
    void remove(int id) {
        update([id](List& l) { std::erase_if(l, [id](const auto& e) { return e.first == id; }); });
    }
    void raise(const std::string& brand) const {
        const std::shared_ptr<const List> snapshot = list_.load();
        if (!snapshot) return;
        for (const auto& [id, fn] : *snapshot)
            if (fn) fn(brand);
    }
    void clear() { list_.store(nullptr); }

private:
    using List = std::vector<std::pair<int, Handler>>;

    template <class F>
    void update(F change) {
        std::shared_ptr<const List> old = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(old ? *old : List{});
            change(*next);
            if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<int> next_{1};
};
