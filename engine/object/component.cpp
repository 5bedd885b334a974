/*
 * Implements the component's own switch and forwards timed calls and routines to the world's
 * scheduler, passing the component along as their owner. Starting work outside a world logs a
 * warning and does nothing, while cancelling or querying there is silent. Apart from setEnabled
 * and isActiveAndEnabled, the methods use owner_ unchecked, so the component must be attached
 * first.
 */
#include "engine/object/component.h"

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool on) {
    if (enabledSelf_ == on) return;
    enabledSelf_ = on;
    // With no owner, an inactive one, or destruction under way, only the flag changes;
    // enableComponent reads it when the object next becomes active.
    if (!owner_ || !owner_->activeInHierarchy() || destroyStarted_) return;
    if (on && !activeAndEnabled_) owner_->enableComponent(*this);
    // Inside awake the component is not yet active, so switching off there runs no onDisable, and
    // enableComponent then skips onEnable.
    if (!on && activeAndEnabled_) owner_->disableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return activeAndEnabled_ && alive(); }

namespace {
Scheduler* schedulerOf(const Component& c, const char* what) {
    World* w = c.gameObject().world();
    if (!w) Log::warning(std::string(what) + " on \"" + c.name() + "\", which is not in the world");
    return w ? &w->scheduler() : nullptr;
}
} // namespace

int Component::after(double seconds, std::function<void()> fn) {
    Scheduler* s = schedulerOf(*this, "delayed call");
    return s ? s->after(*this, seconds, std::move(fn)) : 0;
}

void Component::invoke(std::string method, double delay) {
    if (Scheduler* s = schedulerOf(*this, "timed call")) s->invoke(*this, std::move(method), delay, -1);
}

void Component::invokeRepeating(std::string method, double delay, double rate) {
    if (Scheduler* s = schedulerOf(*this, "timed call")) s->invoke(*this, std::move(method), delay, rate);
}

void Component::cancelInvoke() {
    if (World* w = owner_->world()) w->scheduler().cancelInvokes(*this);
}

void Component::cancelInvoke(std::string_view method) {
    if (World* w = owner_->world()) w->scheduler().cancelInvokes(*this, method);
}

bool Component::isInvoking(std::string_view method) const {
    World* w = owner_->world();
    return w && w->scheduler().isInvoking(*this, method);
}

int Component::startRoutine(Routine routine) {
    if (destroyStarted_) {
        Log::warning("routine not started: \"" + name() + "\" is being destroyed");
        return 0;
    }
    // disableComponent stops routines before it calls onDisable. On deactivation
    // activeInHierarchy_ is already false by then, so a routine started from that hook is refused
    // here instead of being left behind.
    if (!owner_->activeInHierarchy()) {
        Log::warning("routine not started: \"" + name() + "\" is inactive");
        return 0;
    }
    Scheduler* s = schedulerOf(*this, "routine");
    return s ? s->startRoutine(*this, std::move(routine)) : 0;
}

void Component::stopRoutine(int id) {
    if (World* w = owner_->world()) w->scheduler().stopRoutine(*this, id);
}

void Component::stopAllRoutines() {
    if (World* w = owner_->world()) w->scheduler().stopRoutines(*this);
}

} // namespace eng
