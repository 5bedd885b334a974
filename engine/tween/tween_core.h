#pragma once
#include <functional>

#include "engine/object/callback.h"
#include "engine/object/game_object.h"
#include "engine/tween/ease.h"

namespace eng {

enum class LoopType { Restart, Yoyo };

// One running tween: its timing, its target and its callbacks. The kinds (move, colour, typed
// text...) override begin and apply; the runner owns the tweens, handles only watch them.
//
// Time: the tween counts the dt of every tween phase it is advanced in. It waits out its delay,
// reads its start value in the first frame past the delay, and reaches its end value and completes
// in the first frame where the counted time is >= delay + duration * loops.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    double duration = 0;
    double delay = 0;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    int loops = 1; // < 0: endless
    LoopType loopType = LoopType::Restart;
    Callback<void()> onComplete;
    Callback<void()> onKill; // runs whenever the tween ends: completed, killed or target lost

    // Binds the tween to a target; it ends, without completing, once the target is destroyed.
    void bind(GameObject& o);
    void bind(Component& c);
    // True when the tween belongs to that object: its own target, or for a game object, any of its
    // components.
    bool matches(const Object& o) const;
    bool targetLost() const { return bound_ && !target_.get(); }

    bool done() const { return done_; }
    double elapsed() const { return elapsed_; }

    void advance(double dt);
    // Jumps to the end value and completes (once); a tween that lost its target just ends.
    void complete();
    void kill(bool completeFirst);

protected:
    // Reads the start value; the target is null only for an unbound tween.
    virtual void begin(Object*) {}
    // Writes the value at this eased progress (1 is the end value, exactly).
    virtual void apply(Object*, float) {}

private:
    void ensureBegun(Object* t);
    void applyEnd(Object* t);
    void finish(bool completed);

    Ref<Object> target_;
    Ref<GameObject> owner_;
    bool bound_ = false;
    bool begun_ = false;
    bool done_ = false;
    double elapsed_ = 0;
};

} // namespace eng
