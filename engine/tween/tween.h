#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/object/callback.h"
#include "engine/object/game_object.h"
#include "engine/tween/tween_core.h"

namespace eng {

class Graphic;
class SpriteRenderer;
class Text;

// A handle to a running tween; every call on a tween that has ended does nothing.
//   Tweens::moveLocal(obj, to, 0.5).ease(Ease::OutBack).delay(0.2).onComplete(fn);
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

    // Default OutQuad; overshoot is for the back curves.
    Tween& ease(Ease e, float overshoot = kDefaultOvershoot);
    // Seconds to wait before starting (counted from when the tween was made).
    Tween& delay(double seconds);
    // Cycles to play, -1 for endless; a yoyo plays every other cycle backwards.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // Either runs only while its owner lives when made with eng::owned.
    Tween& onComplete(Callback<void()> fn);
    // Runs when the tween ends for any reason: completed, killed, or its target destroyed.
    Tween& onKill(Callback<void()> fn);

    // Jumps to the end value and runs the completion (once).
    void complete();
    void kill(bool complete = false);
    // Running: not ended and its target still alive.
    bool active() const;
    double elapsed() const;

private:
    std::weak_ptr<TweenCore> core_;
};

// Tweens bound to their target and killed with it. Each starts from the target's value when its
// delay ends and runs in the engine's tween phase (see TweenRunner for the frame timing).
class Tweens {
public:
    static Tween moveLocal(GameObject& o, Vec3 to, double duration);
    static Tween moveLocalX(GameObject& o, float x, double duration);
    static Tween moveLocalY(GameObject& o, float y, double duration);
    // Local rotation about z, in degrees.
    static Tween rotateZ(GameObject& o, float degrees, double duration);
    static Tween scale(GameObject& o, Vec3 to, double duration);
    static Tween scale(GameObject& o, float to, double duration);
    // Colour and alpha of an Image or a Text (any Graphic), or of a SpriteRenderer.
    static Tween color(Graphic& g, Color to, double duration);
    static Tween color(SpriteRenderer& s, Color to, double duration);
    static Tween fade(Graphic& g, float alpha, double duration);
    static Tween fade(SpriteRenderer& s, float alpha, double duration);
    // Shakes the local position around where it was (x and y, up to strength units away, about
    // vibrato shakes a second, fading out) and ends exactly there.
    static Tween shake(GameObject& o, double duration, float strength = 10, int vibrato = 10);
    // Types the string into the Text character by character over the duration; rich-text tags
    // appear whole and open ones are closed on the way.
    static Tween typeText(Text& t, std::string text, double duration);
    // Waits, then completes: a delayed call; bound to a target it dies with it.
    static Tween delay(double seconds);
    static Tween delay(GameObject& target, double seconds);
    static Tween delay(Component& target, double seconds);

    // Ends the tweens of a target (a game object's include those of its components), completing
    // them first when asked. Returns how many.
    static int kill(const Object& target, bool complete = false);
    static int complete(const Object& target) { return kill(target, true); }
    static int count(const Object& target);
};

} // namespace eng
