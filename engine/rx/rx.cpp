/*
 * Holds the non-template parts of the reactive layer: ending subscriptions singly or in groups,
 * the default broker and the per-frame sequence. Copies of a Subscription share one state, so
 * disposing one ends it for all copies. everyUpdate() looks up the engine at subscription time,
 * adds a system to it and ties that system's removal to the returned subscription.
 */
#include "engine/rx/rx.h"

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/time/engine.h"

namespace eng::rx {

ENG_ON_RESET([] { MessageBroker::Default().clear(); });

Subscription::Subscription(std::function<void()> onDispose) : state_(std::make_shared<State>()) {
    state_->onDispose = std::move(onDispose);
}

void Subscription::dispose() {
    if (!state_ || state_->disposed) return;
    // Flag first, callback second: a callback that disposes this same subscription again then
    // stops at the check above.
    state_->disposed = true;
    auto fn = std::move(state_->onDispose);
    state_->onDispose = nullptr;
    if (fn) fn();
}

void CompositeSubscription::add(Subscription s) {
    std::erase_if(items_, [](const Subscription& kept) { return kept.isDisposed(); });
    items_.push_back(std::move(s));
}

void CompositeSubscription::clear() {
    // Emptied before the loop, so a callback may add to the set without disturbing the iteration.
    auto items = std::move(items_);
    items_.clear();
    for (auto& s : items) s.dispose();
}

size_t CompositeSubscription::size() const {
    size_t n = 0;
    for (const auto& s : items_) n += !s.isDisposed();
    return n;
}

MessageBroker& MessageBroker::Default() {
    static MessageBroker broker;
    return broker;
}

namespace {
// Expires with its engine, so a late dispose does not reach an engine that is gone.
struct EngineLife : EngineExtension {
    explicit EngineLife(Engine&) {}
    std::shared_ptr<bool> token = std::make_shared<bool>(true);
};
} // namespace

Observable<long long> everyUpdate() {
    return Observable<long long>([](Observer<long long> o) {
        Engine* engine = Engine::tryCurrent();
        if (!engine) {
            Log::debug("everyUpdate: no running engine; the sequence never ticks");
            return Subscription();
        }
        std::weak_ptr<bool> life = engine->ext<EngineLife>().token;
        const int id = engine->addSystem(Engine::Phase::AfterUpdate, [o, engine] {
            if (o.onNext) o.onNext(engine->frameCount());
        });
        return Subscription([engine, id, life] {
            if (!life.expired()) engine->removeSystem(id);
        });
    });
}

} // namespace eng::rx
