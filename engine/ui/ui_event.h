#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/reflect.h"
#include "engine/object/ref.h"

namespace eng {

class GameObject;

// A call wired in scene data: a message by registered name sent to an object, with an optional
// argument ("int", "float", "string", "object"; empty for none, or the widget's own value).
struct UiCall {
    Ref<GameObject> target;
    std::string method;
    std::string argType;
    int intArg = 0;
    float floatArg = 0;
    std::string stringArg;
    Ref<GameObject> objectArg;

    static void reflect(Reflect<UiCall>& r) {
        r.field("target", &UiCall::target).field("method", &UiCall::method).field("argType", &UiCall::argType);
        r.field("intArg", &UiCall::intArg).field("floatArg", &UiCall::floatArg);
        r.field("stringArg", &UiCall::stringArg).field("objectArg", &UiCall::objectArg);
    }
    // Sends the message; `dynamic` is the widget's value, used when no argument is set.
    void run(const MessageArg& dynamic = {}) const;
};

void runCalls(const std::vector<UiCall>& calls, const MessageArg& dynamic = {});

// Listeners of a widget event. A listener added with an owner is dropped once the owner is gone.
template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    int addListener(Fn fn) { return addListener(nullptr, std::move(fn)); }
    int addListener(const Object* owner, Fn fn) {
        const int id = next_++;
        list_.push_back({id, owner != nullptr, owner ? owner->life() : nullptr, std::move(fn)});
        return id;
    }
    void removeListener(int id) {
        std::erase_if(list_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { list_.clear(); }
    int listenerCount() const { return static_cast<int>(list_.size()); }

    // Listeners may add or remove listeners while it runs; those added wait for the next call.
    void invoke(Args... args) {
        std::erase_if(list_, [](const Entry& e) { return e.owned && !(e.owner && e.owner->alive); });
        auto copy = list_;
        for (auto& e : copy) {
            if (e.owned && !e.owner->alive) continue;
            if (!contains(e.id)) continue;
            e.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        bool owned;
        std::shared_ptr<Life> owner;
        Fn fn;
    };
    bool contains(int id) const {
        for (const auto& e : list_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> list_;
    int next_ = 1;
};

} // namespace eng
