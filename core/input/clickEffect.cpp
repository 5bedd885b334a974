/*
 * Uses a one-second scale tween as the lifetime of a tap effect, whose end removes the object.
 */
#include "core/input/clickEffect.h"

#include "engine/time/engine.h"
#include "engine/tween/tween.h"

ENG_REGISTER(clickEffect);

void clickEffect::start() {
    cl = this;
    eng::GameObject& o = gameObject();
    const eng::Vec3 s = o.transform().localScale();
    // The x and y targets equal the current scale, so only z moves. Removal hangs on the tween's
    // kill, so ending the tween early also removes the object.
    eng::Tweens::scale(o, eng::Vec3{s.x, s.y, 1}, kLifetime).onKill(eng::owned(o, [g = &o] {
        eng::Engine::current().world().destroyImmediate(g);
    }));
}
