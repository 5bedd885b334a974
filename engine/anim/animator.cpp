/*
 * Runs a small state machine: update first tries the transitions, and only if none is taken does
 * it advance the clock. Reaching the end of a non-looping state calls the listeners and then tries
 * the transitions again, this time with the parameterless ones allowed. Every state change goes
 * through enter, which restarts the clock and the end flag.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/base/content_warnings.h"
#include "engine/time/time.h"

namespace eng {

ENG_REGISTER(Animator);

void Animator::warn(const std::string& message) const {
    ContentWarnings::warn(gameObject().sourceFile(), gameObject().path(), "animator: " + message);
}

const AnimatorState* Animator::find(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::onEnable() {
    if (states.empty()) {
        current_.clear();
        return;
    }
    if (!defaultState.empty() && !find(defaultState))
        warn("no default state \"" + defaultState + "\"; using \"" + states.front().name + "\"");
    // An empty or unknown default falls back to the first state.
    enter(find(defaultState) ? defaultState : states.front().name);
}

void Animator::enter(const std::string& state) {
    current_ = state;
    time_ = 0;
    ended_ = false;
}

void Animator::play(const std::string& state) {
    if (!find(state)) {
        warn("no state \"" + state + "\"");
        return;
    }
    enter(state);
}

void Animator::setInteger(const std::string& name, int value) { ints_[name] = value; }

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::setTrigger(const std::string& name) { triggers_[name] = true; }
void Animator::resetTrigger(const std::string& name) { triggers_.erase(name); }
bool Animator::triggerSet(const std::string& name) const { return triggers_.contains(name); }

// At 3 seconds into a state of length 2, a looping one gives 1.5 and any other gives 1. A length
// of 0 or less counts as complete.
float Animator::normalizedTime() const {
    const AnimatorState* s = currentInfo();
    if (!s) return 0;
    if (s->length <= 0) return 1;
    const float n = time_ / s->length;
    return s->loop ? n : std::min(n, 1.f);
}

int Animator::addStateEndListener(StateEndListener fn) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Animator::removeStateEndListener(int id) {
    // A listener removed during a round of calls still gets that round, because update walks a
    // copy.
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

namespace {
bool fromAnyState(const AnimatorTransition& t) { return t.from.empty() || t.from == "*"; }
} // namespace

// An any-state transition into the state already playing: it would start it over every frame.
bool Animator::intoItself(const AnimatorTransition& t) const { return fromAnyState(t) && t.to == current_; }

bool Animator::holds(const AnimatorTransition& t, bool atEnd) const {
    const bool anyState = fromAnyState(t);
    if (!anyState && t.from != current_) return false;
    if (intoItself(t)) return false;
    // Without a parameter, a transition needs a named source state; from "*" it never holds.
    if (t.parameter.empty()) return atEnd && !anyState;
    if (t.trigger) return triggerSet(t.parameter);
    // An integer never set reads 0, so equals = 0 holds from the start.
    return getInteger(t.parameter) == t.equals;
}

bool Animator::takeTransition(bool atEnd) {
    for (const auto& t : transitions) {
        // A trigger for the state already playing is used up; the state goes on.
        if (intoItself(t) && t.trigger) resetTrigger(t.parameter);
        if (!holds(t, atEnd)) continue;
        // An unknown target leaves the trigger set and lets later transitions try.
        if (!find(t.to)) {
            warn("transition to unknown state \"" + t.to + "\"");
            continue;
        }
        if (t.trigger) resetTrigger(t.parameter);
        enter(t.to);
        return true;
    }
    return false;
}

void Animator::update() {
    // A transition taken here ends the update, so the new state stays at time 0 until the next
    // one.
    if (current_.empty() || takeTransition(false)) return;
    const AnimatorState* s = currentInfo();
    if (!s) return;
    time_ += Time::deltaTime() * speed;
    if (s->loop || ended_ || time_ + 1e-4f < s->length) return; // float steps may fall just short
    ended_ = true;
    // Copied because a listener may call play and change current_ during the loop.
    const std::string ended = current_;
    // A listener may destroy this animator; the weak handle shows that before any member is
    // touched again.
    Ref<Animator> self(this);
    auto listeners = listeners_; // a listener may add or remove listeners
    for (auto& [id, fn] : listeners) {
        if (!self) return;
        if (fn) fn(ended);
    }
    // If a listener replayed the same state, the name still matches but enter has cleared ended_,
    // so the end transition is skipped.
    if (self && current_ == ended && ended_) takeTransition(true);
}

} // namespace eng
