#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/object/ref.h"

namespace eng {

// What owned() and unowned() make; a Callback takes either and keeps the owner. Passed where a
// plain function is stored, an OwnedFn still does nothing once its owner is gone.
template <class F>
struct OwnedFn {
    std::shared_ptr<Life> owner;
    F fn;

    bool expired() const { return !owner || !owner->alive; }
    template <class... A>
    auto operator()(A&&... a) -> decltype(void(fn(std::forward<A>(a)...))) {
        if (!expired()) fn(std::forward<A>(a)...);
    }
    template <class... A>
    auto operator()(A&&... a) const -> decltype(void(fn(std::forward<A>(a)...))) {
        if (!expired()) fn(std::forward<A>(a)...);
    }
};
template <class F>
struct UnownedFn {
    F fn;

    template <class... A>
    auto operator()(A&&... a) -> decltype(void(fn(std::forward<A>(a)...))) {
        fn(std::forward<A>(a)...);
    }
    template <class... A>
    auto operator()(A&&... a) const -> decltype(void(fn(std::forward<A>(a)...))) {
        fn(std::forward<A>(a)...);
    }
};

// A callback tied to its owner: it runs only while the owner (a game object or component) lives,
// and a list that keeps it drops it once the owner is gone. A null owner counts as gone.
//   timerManager::GetInstance().addTimer(0.5f, eng::owned(this, [this](int, eng::GameObject*) { close(); }));
template <class F>
OwnedFn<std::decay_t<F>> owned(const Object* owner, F&& fn) {
    return {owner ? owner->life() : std::make_shared<Life>(Life{false}), std::forward<F>(fn)};
}
template <class F>
OwnedFn<std::decay_t<F>> owned(const Object& owner, F&& fn) {
    return owned(&owner, std::forward<F>(fn));
}

// A callback that runs whatever became of the object that made it (a reward that must land after
// its panel closed). Whatever it reaches of that object it reaches through a weak handle.
template <class F>
UnownedFn<std::decay_t<F>> unowned(F&& fn) {
    return {std::forward<F>(fn)};
}

template <class Sig>
class Callback;

// A stored callback, owned or unowned. A plain callable converts to an unowned one, so a caller
// states an owner with owned() and the explicit unowned() marks the callbacks meant to outlive theirs.
template <class... Args>
class Callback<void(Args...)> {
    template <class F>
    struct wrapped : std::false_type {};
    template <class F>
    struct wrapped<OwnedFn<F>> : std::true_type {};
    template <class F>
    struct wrapped<UnownedFn<F>> : std::true_type {};
    template <class F>
    static constexpr bool plain =
        !std::is_same_v<std::decay_t<F>, Callback> && !wrapped<std::decay_t<F>>::value && std::is_invocable_v<F&, Args...>;

public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<plain<F>>>
    Callback(F fn) : fn_(std::move(fn)) {}
    template <class F>
    Callback(OwnedFn<F> o) : fn_(std::move(o.fn)), owner_(std::move(o.owner)) {}
    template <class F>
    Callback(UnownedFn<F> u) : fn_(std::move(u.fn)) {}

    // Runs unless its owner is gone. The owner is checked at each call, so an owner destroyed by an
    // earlier listener of the same event stops it in that event.
    void operator()(Args... args) const {
        if (expired()) return;
        // A copy: the call may replace or drop the stored callback.
        auto fn = fn_;
        fn(std::forward<Args>(args)...);
    }

    bool hasOwner() const { return owner_ != nullptr; }
    // Empty, or owned by an object that is gone: it will never run again.
    bool expired() const { return !fn_ || (owner_ && !owner_->alive); }
    explicit operator bool() const { return !expired(); }

private:
    std::function<void(Args...)> fn_;
    std::shared_ptr<Life> owner_;
};

} // namespace eng
