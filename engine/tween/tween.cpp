/*
 * Implements the tween factories, the motions behind them and the handle that steers a tween. A
 * factory builds a core, binds it to its target if it has one and passes it to start(), which sets
 * the duration and hands the core to the engine's TweenRunner. In the cores defined here, begin()
 * captures the starting state and apply() writes the value for an eased progress. A handle holds
 * no ownership: it locks its reference for each call, so calls on a tween that is gone change
 * nothing.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/typed_text.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {

// ---- handle ----------------------------------------------------------------------------------

Tween& Tween::ease(Ease e, float overshoot) {
    if (auto c = core_.lock()) {
        c->ease = e;
        c->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::delay(double seconds) {
    if (auto c = core_.lock()) c->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto c = core_.lock()) {
        // Any negative count is stored as -1 and 0 becomes 1, so the core sees either -1 or a
        // count of at least 1.
        c->loops = count < 0 ? -1 : std::max(1, count);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::onComplete(Callback<void()> fn) {
    // A core that is already done does not take the callback, and fn is dropped.
    if (auto c = core_.lock(); c && !c->done()) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::onKill(Callback<void()> fn) {
    if (auto c = core_.lock(); c && !c->done()) c->onKill = std::move(fn);
    return *this;
}

void Tween::complete() {
    if (auto c = core_.lock()) c->complete();
}

void Tween::kill(bool complete) {
    if (auto c = core_.lock()) c->kill(complete);
}

bool Tween::active() const {
    auto c = core_.lock();
    // A tween whose target is lost counts as inactive even before its core is done.
    return c && !c->done() && !c->targetLost();
}

double Tween::elapsed() const {
    auto c = core_.lock();
    return c ? c->elapsed() : 0;
}

// ---- kinds -----------------------------------------------------------------------------------
namespace {

// From the value read at the start to a fixed end value, through plain accessors of the target.
template <class V>
class ValueTween final : public TweenCore {
public:
    using Get = V (*)(Object&);
    using Set = void (*)(Object&, V);
    ValueTween(Get get, Set set, V to) : get_(get), set_(set), to_(to) {}

protected:
    // Read here and not in the constructor, so changes made to the target between creation and
    // begin() are respected.
    void begin(Object* t) override { from_ = get_(*t); }
    // The two ends bypass lerp so that the stored values are written exactly, without rounding.
    // Back curves pass an e outside 0 to 1, which goes through lerp and overshoots.
    void apply(Object* t, float e) override { set_(*t, e == 1.f ? to_ : e == 0.f ? from_ : lerp(from_, to_, e)); }

private:
    Get get_;
    Set set_;
    V from_{};
    V to_;
};

// The cast is unchecked. It holds because the factories whose tweens use node() bind a GameObject;
// graphic() and sprite() rely on the same pairing.
Transform& node(Object& o) { return static_cast<GameObject&>(o).transform(); }
Graphic& graphic(Object& o) { return static_cast<Graphic&>(o); }
SpriteRenderer& sprite(Object& o) { return static_cast<SpriteRenderer&>(o); }

class ShakeTween final : public TweenCore {
public:
    ShakeTween(float strength, int vibrato) : strength_(strength), vibrato_(vibrato) {}

protected:
    void begin(Object* t) override {
        start_ = node(*t).localPosition();
        // The number of segments, at least 2 so that even a zero duration has a point between the
        // two ends. It needs duration, which start() sets before the core reaches the runner.
        const int n = std::max(2, static_cast<int>(std::lround(vibrato_ * duration)));
        points_.assign(1, Vec2{});
        for (int k = 1; k < n; ++k) {
            const float angle = Random::range(0.f, 6.2831853f);
            // The reach shrinks with each point. With vibrato 10 and duration 0.5, n is 5 and the
            // four random points lie at 1, 0.8, 0.6 and 0.4 times the strength.
            const float reach = strength_ * (1.f - static_cast<float>(k - 1) / static_cast<float>(n));
            points_.push_back({std::cos(angle) * reach, std::sin(angle) * reach});
        }
        // The path starts and ends at zero offset, so it has n + 1 points and the object returns
        // to where it began.
        points_.push_back(Vec2{});
    }
    void apply(Object* t, float e) override {
        // Covers back curves that leave 0 to 1 as well as the ends. It also keeps i + 1 below a
        // valid index limit, since e is under 1 from here on.
        if (e <= 0.f || e >= 1.f) {
            node(*t).setLocalPosition(start_);
            return;
        }
        // Finds the segment and the position within it: with 6 points and e = 0.5, f is 2.5,
        // halfway between points 2 and 3.
        const float f = e * static_cast<float>(points_.size() - 1);
        const size_t i = static_cast<size_t>(f);
        const Vec2 off = points_[i] + (points_[i + 1] - points_[i]) * (f - static_cast<float>(i));
        node(*t).setLocalPosition({start_.x + off.x, start_.y + off.y, start_.z});
    }

private:
    float strength_;
    int vibrato_;
    Vec3 start_{};
    std::vector<Vec2> points_;
};

class TypeTextTween final : public TweenCore {
public:
    explicit TypeTextTween(std::string text) : text_(std::move(text)) {}

protected:
    void begin(Object* t) override {
        auto& label = static_cast<Text&>(*t);
        typed_ = TypedText(text_, label.richText);
        // No real count equals -1, so the first apply() sets the text even when it shows 0
        // characters.
        shown_ = -1;
    }
    void apply(Object* t, float e) override {
        const int total = typed_.characters();
        // The small addition keeps a product such as 2.99995 from being floored to 2 instead of 3.
        // The clamp catches the negative e of a back curve.
        const int n =
            e >= 1.f ? total : std::clamp(static_cast<int>(std::floor(e * static_cast<float>(total) + 1e-4f)), 0, total);
        // Most frames may add no character, so the label is only touched when the count changes.
        if (n == shown_) return;
        shown_ = n;
        static_cast<Text&>(*t).setText(typed_.prefix(n));
    }

private:
    std::string text_;
    TypedText typed_;
    int shown_ = -1;
};

Tween start(std::shared_ptr<TweenCore> core, double duration) {
    Engine* engine = Engine::tryCurrent();
    if (!engine) {
        Log::warning("tween made with no running engine; ignored");
        // The core has no other owner and dies here; the caller gets an empty handle, on which
        // chained calls are harmless.
        return Tween();
    }
    core->duration = std::max(0.0, duration);
    // Made before the core is moved into the runner, which leaves the local pointer null.
    Tween handle(core);
    engine->ext<TweenRunner>().add(std::move(core));
    return handle;
}

// V cannot be deduced from the accessor types, so callers name it. That lets their lambdas convert
// to function pointers, which works only without captures.
template <class V, class Target>
Tween value(Target& target, typename ValueTween<V>::Get get, typename ValueTween<V>::Set set, V to, double duration) {
    auto core = std::make_shared<ValueTween<V>>(get, set, to);
    core->bind(target);
    return start(std::move(core), duration);
}

} // namespace

// ---- factories -------------------------------------------------------------------------------

Tween Tweens::moveLocal(GameObject& o, Vec3 to, double duration) {
    return value<Vec3>(
        o, [](Object& t) { return node(t).localPosition(); }, [](Object& t, Vec3 v) { node(t).setLocalPosition(v); }, to,
        duration);
}

Tween Tweens::moveLocalX(GameObject& o, float x, double duration) {
    return value<float>(
        o, [](Object& t) { return node(t).localPosition().x; },
        [](Object& t, float v) {
            // The position is read afresh on each write and only x is replaced, so a moveLocalY
            // running at the same time keeps its effect.
            Vec3 p = node(t).localPosition();
            p.x = v;
            node(t).setLocalPosition(p);
        },
        x, duration);
}

Tween Tweens::moveLocalY(GameObject& o, float y, double duration) {
    return value<float>(
        o, [](Object& t) { return node(t).localPosition().y; },
        [](Object& t, float v) {
            Vec3 p = node(t).localPosition();
            p.y = v;
            node(t).setLocalPosition(p);
        },
        y, duration);
}

Tween Tweens::rotateZ(GameObject& o, float degrees, double duration) {
    return value<float>(
        o, [](Object& t) { return node(t).localRotationZ(); }, [](Object& t, float v) { node(t).setLocalRotationZ(v); },
        degrees, duration);
}

Tween Tweens::scale(GameObject& o, Vec3 to, double duration) {
    return value<Vec3>(
        o, [](Object& t) { return node(t).localScale(); }, [](Object& t, Vec3 v) { node(t).setLocalScale(v); }, to,
        duration);
}

Tween Tweens::scale(GameObject& o, float to, double duration) { return scale(o, Vec3{to, to, to}, duration); }

Tween Tweens::color(Graphic& g, Color to, double duration) {
    return value<Color>(
        g, [](Object& t) { return graphic(t).color; }, [](Object& t, Color c) { graphic(t).color = c; }, to, duration);
}

Tween Tweens::color(SpriteRenderer& s, Color to, double duration) {
    return value<Color>(
        s, [](Object& t) { return sprite(t).color; }, [](Object& t, Color c) { sprite(t).color = c; }, to, duration);
}

// Touches alpha alone, unlike color(), which writes the whole colour and so competes with a fade
// on the same target.
Tween Tweens::fade(Graphic& g, float alpha, double duration) {
    return value<float>(
        g, [](Object& t) { return graphic(t).color.a; }, [](Object& t, float a) { graphic(t).color.a = a; }, alpha,
        duration);
}

Tween Tweens::fade(SpriteRenderer& s, float alpha, double duration) {
    return value<float>(
        s, [](Object& t) { return sprite(t).color.a; }, [](Object& t, float a) { sprite(t).color.a = a; }, alpha, duration);
}

Tween Tweens::shake(GameObject& o, double duration, float strength, int vibrato) {
    auto core = std::make_shared<ShakeTween>(strength, std::max(1, vibrato));
    core->bind(o);
    return start(std::move(core), duration);
}

Tween Tweens::typeText(Text& t, std::string text, double duration) {
    auto core = std::make_shared<TypeTextTween>(std::move(text));
    core->bind(t);
    return start(std::move(core), duration);
}

// A plain core serves as a timer: the wait is its duration, not its delay. This one has no target
// to bind.
Tween Tweens::delay(double seconds) { return start(std::make_shared<TweenCore>(), seconds); }

Tween Tweens::delay(GameObject& target, double seconds) {
    auto core = std::make_shared<TweenCore>();
    core->bind(target);
    return start(std::move(core), seconds);
}

Tween Tweens::delay(Component& target, double seconds) {
    auto core = std::make_shared<TweenCore>();
    core->bind(target);
    return start(std::move(core), seconds);
}

int Tweens::kill(const Object& target, bool complete) {
    Engine* engine = Engine::tryCurrent();
    // tryExt() does not create the runner, so before the first tween the answer is simply 0.
    auto* runner = engine ? engine->tryExt<TweenRunner>() : nullptr;
    return runner ? runner->kill(target, complete) : 0;
}

int Tweens::count(const Object& target) {
    Engine* engine = Engine::tryCurrent();
    auto* runner = engine ? engine->tryExt<TweenRunner>() : nullptr;
    return runner ? runner->count(target) : 0;
}

} // namespace eng
