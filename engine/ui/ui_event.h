#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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

// The widget's or the designer's value as the argument of a wired call without one of its own;
// a value messages cannot carry gives none.
template <class A>
MessageArg callArg(const A& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return MessageArg(a ? 1 : 0);
    else if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, std::string> ||
                       std::is_same_v<D, GameObject*> || std::is_same_v<D, Transform*>)
        return MessageArg(a);
    else return {};
}
template <class... A>
MessageArg callArgOf(const A&... a) {
    if constexpr (sizeof...(A) == 1) return callArg(a...);
    else return {};
}

// An event of a widget or a component: the listeners code adds, then the calls scene data wires
// to it (read from a JSON list of calls under the event's own field name). A listener made with
// eng::owned is dropped once its owner is gone.
template <class... Args>
class UiEvent {
public:
    using Fn = Callback<void(Args...)>;

    std::vector<UiCall> calls; // wired in scene data

    UiEvent() = default;
    UiEvent(const UiEvent& o) : calls(o.calls), list_(o.list_), next_(o.next_) {}
    UiEvent& operator=(const UiEvent& o) {
        calls = o.calls;
        list_ = o.list_;
        next_ = o.next_;
        return *this;
    }
    ~UiEvent() { life_->alive = false; }

    int addListener(Fn fn) {
        const int id = next_++;
        list_.push_back({id, std::move(fn)});
        return id;
    }
    // Shorthand for eng::owned(owner, fn); a null owner adds it unowned.
    int addListener(const Object* owner, Fn fn) {
        return owner ? addListener(eng::owned(owner, std::move(fn))) : addListener(std::move(fn));
    }
    int add(Fn fn) { return addListener(std::move(fn)); }
    void removeListener(int id) {
        std::erase_if(list_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { list_.clear(); }
    int listenerCount() const { return static_cast<int>(list_.size()); }

    // Listeners may add or remove listeners while it runs; those added wait for the next call.
    void invoke(Args... args) { raise(nullptr, args...); }
    // As invoke; the wired calls are left out once a listener has destroyed `owner`.
    void invokeWhile(const Object& owner, Args... args) { raise(owner.life(), args...); }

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
    void raise(std::shared_ptr<Life> owner, Args... args) {
        const std::shared_ptr<Life> self = life_;
        std::erase_if(list_, [](const Entry& e) { return e.fn.expired(); });
        auto copy = list_;
        for (auto& e : copy) {
            if (!self->alive) return;
            if (!contains(e.id)) continue;
            e.fn(args...); // nothing once an earlier listener destroyed its owner
        }
        if (!self->alive || (owner && !owner->alive) || calls.empty()) return;
        runCalls(calls, callArgOf(args...));
    }

    std::vector<Entry> list_;
    int next_ = 1;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

// Scene data wires an event with a list of calls; a copied event keeps the calls, not the listeners.
template <class... A>
struct FieldCodec<UiEvent<A...>> {
    static bool read(UiEvent<A...>& f, const nlohmann::json& v, FieldContext& c, std::string& e) {
        return FieldCodec<std::vector<UiCall>>::read(f.calls, v, c, e);
    }
    static void copy(UiEvent<A...>& d, const UiEvent<A...>& s, const CloneMap& m) {
        FieldCodec<std::vector<UiCall>>::copy(d.calls, s.calls, m);
    }
};

} // namespace eng
