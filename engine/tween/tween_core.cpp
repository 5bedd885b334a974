/*
 * Counts time, writes the eased value to the target and runs the callbacks when the tween ends.
 * Both advance and complete call ensureBegun before the first write, so the start value is read in
 * time, then applyEnd before finish(true). A lost target or a plain kill goes straight to
 * finish(false), leaving the value as it is.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Summed frame times can land a hair under a limit; this tolerance keeps them from costing an
// extra frame.
constexpr double kEpsilon = 1e-9;
}

void TweenCore::bind(GameObject& o) {
    target_ = Ref<Object>(&o);
    owner_ = Ref<GameObject>(&o);
    bound_ = true;
}

void TweenCore::bind(Component& c) {
    target_ = Ref<Object>(&c);
    owner_ = Ref<GameObject>(&c.gameObject());
    bound_ = true;
}

bool TweenCore::matches(const Object& o) const {
    const Object* t = target_.get();
    return t && (t == &o || owner_.get() == &o);
}

void TweenCore::ensureBegun(Object* t) {
    if (begun_) return;
    begun_ = true;
    begin(t);
}

void TweenCore::advance(double dt) {
    if (done_) return;
    if (targetLost()) {
        finish(false);
        return;
    }
    elapsed_ += dt;
    if (elapsed_ + kEpsilon < delay) return;
    Object* t = target_.get();
    ensureBegun(t);
    const double played = elapsed_ - delay;
    // Zero loops play as one cycle, and a zero duration ends even an endless tween here, before
    // the division below.
    if (duration <= 0 || (loops >= 0 && played + kEpsilon >= duration * std::max(1, loops))) {
        applyEnd(t);
        finish(true);
        return;
    }
    const double cycle = std::floor((played + kEpsilon) / duration);
    double p = std::clamp((played - cycle * duration) / duration, 0.0, 1.0);
    // With duration 0.5 and no delay, 0.6 seconds is cycle 1 at p 0.2, which a yoyo turns into
    // 0.8.
    if (loopType == LoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1) p = 1 - p;
    apply(t, evaluate(ease, static_cast<float>(p), overshoot));
}

void TweenCore::applyEnd(Object* t) {
    // The last cycle's end: a yoyo with an even number of cycles ends where it began.
    long long last = loops > 0 ? loops - 1 : 0;
    if (loops < 0 && duration > 0)
        last = static_cast<long long>(std::floor((std::max(0.0, elapsed_ - delay) + kEpsilon) / duration));
    const bool backwards = loopType == LoopType::Yoyo && last % 2 == 1;
    apply(t, backwards ? 0.f : 1.f);
}

void TweenCore::complete() {
    if (done_) return;
    if (targetLost()) {
        finish(false);
        return;
    }
    Object* t = target_.get();
    ensureBegun(t);
    applyEnd(t);
    finish(true);
}

void TweenCore::kill(bool completeFirst) {
    if (completeFirst) {
        complete();
        return;
    }
    if (!done_) finish(false);
}

void TweenCore::finish(bool completed) {
    // Set before the callbacks, so a complete or kill from inside them returns at once.
    done_ = true;
    if (completed && onComplete) {
        auto fn = std::move(onComplete);
        onComplete = nullptr;
        fn();
    }
    if (onKill) {
        auto fn = std::move(onKill);
        onKill = nullptr;
        fn();
    }
}

} // namespace eng
