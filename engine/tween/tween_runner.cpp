/*
 * Owns an engine's running tweens and advances them from a system registered for as long as the
 * runner lives. During a pass new tweens wait in added_ and ended ones are only flagged; both
 * lists are tidied afterwards.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>

namespace eng {

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {
    system_ = engine_.addSystem(Engine::Phase::AfterUpdate, [this] { advance(engine_.deltaTime()); });
}

TweenRunner::~TweenRunner() { engine_.removeSystem(system_); }

void TweenRunner::add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    (advancing_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenRunner::advance(double dt) {
    // A nested call from a callback would erase from tweens_ while the outer loop walks it.
    if (advancing_) return;
    advancing_ = true;
    // Callbacks may add (to added_) or end tweens (flagged), never reshape tweens_.
    for (const auto& t : tweens_) t->advance(dt);
    advancing_ = false;
    std::erase_if(tweens_, [](const auto& t) { return t->done(); });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

int TweenRunner::kill(const Object& target, bool complete) {
    // Gathered before any is killed, because callbacks may add tweens and so grow the lists. The
    // shared pointers keep each tween alive meanwhile.
    std::vector<std::shared_ptr<TweenCore>> doomed;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (!t->done() && t->matches(target)) doomed.push_back(t);
    for (const auto& t : doomed) t->kill(complete);
    return static_cast<int>(doomed.size());
}

int TweenRunner::count(const Object& target) const {
    int n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (!t->done() && !t->targetLost() && t->matches(target)) ++n;
    return n;
}

size_t TweenRunner::count() const {
    size_t n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (!t->done() && !t->targetLost()) ++n;
    return n;
}

} // namespace eng
