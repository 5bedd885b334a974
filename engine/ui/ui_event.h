#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/callback.h"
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

// Listeners of a widget event. A listener made with eng::owned is dropped once its owner is gone.
template <class... Args>
class UiEvent {
public:
    using Fn = Callback<void(Args...)>;

    int addListener(Fn fn) {
        const int id = next_++;
        list_.push_back({id, std::move(fn)});
        return id;
    }
    // Shorthand for eng::owned(owner, fn); a null owner adds it unowned.
    int addListener(const Object* owner, Fn fn) {
        return owner ? addListener(eng::owned(owner, std::move(fn))) : addListener(std::move(fn));
    }
    void removeListener(int id) {
        std::erase_if(list_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { list_.clear(); }
    int listenerCount() const { return static_cast<int>(list_.size()); }

    // Listeners may add or remove listeners while it runs; those added wait for the next call.
    void invoke(Args... args) {
        std::erase_if(list_, [](const Entry& e) { return e.fn.expired(); });
        auto copy = list_;
        for (auto& e : copy) {
            if (!contains(e.id)) continue;
            e.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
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
