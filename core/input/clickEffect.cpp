/*
 * Times the effect's life with a tween whose end removes the object.
 */
#include "core/input/clickEffect.h"

#include "engine/time/engine.h"
#include "engine/tween/tween.h"

ENG_REGISTER(clickEffect);

void clickEffect::start() {
    cl = this;
    eng::GameObject& o = gameObject();
    const eng::Vec3 s = o.transform().localScale();
    eng::Ref<eng::GameObject> self(&o);
    // Removal hangs on onKill; the Ref check skips an object that is already gone.
    eng::Tweens::scale(o, eng::Vec3{s.x, s.y, 1}, kLifetime).onKill([self] {
        if (eng::GameObject* g = self.get()) eng::Engine::current().world().destroyImmediate(g);
    });
}
