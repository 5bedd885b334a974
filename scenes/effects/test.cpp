/*
 * Runs once on waking: awake places the copies in a row and hands each to a timer whose callback,
 * sendToOrigin, starts a one-second tween.
 */
#include "scenes/effects/test.h"

#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "engine/scene/resources.h"
#include "engine/tween/tween.h"

ENG_REGISTER(test);

void test::reflect(eng::Reflect<test>& r) {
    r.field("startPos", &test::startPos);
    r.field("pfb", &test::pfb);
    r.field("weight", &test::weight);
    r.field("hasActions", &test::hasActions);
    r.field("folds", &test::folds);
    r.field("chuPai", &test::chuPai);
}

namespace {
void sendToOrigin(eng::GameObject& copy) {
    // The tween works in the parent's space, so the world origin is converted first: under an
    // unrotated, unscaled parent at (100, 50) the target is (-100, -50).
    eng::Transform* parent = copy.transform().parent();
    const eng::Vec2 at = parent ? parent->toLocal({0, 0}) : eng::Vec2{0, 0};
    eng::Tweens::moveLocal(copy, {at.x, at.y, 0}, 1.0);
}
} // namespace

void test::awake() {
    startPos = gameObject().findChild("pos");
    pfb = gameObject().findChild("pfb");
    if (!startPos || !pfb) return eng::Log::debug("test: " + gameObject().path() + " needs children \"pos\" and \"pfb\"");
    // Replaces any value set through reflect. A width of 50 puts the copies at x = 0, 50, up to
    // 450.
    weight = pfb->transform().size().x;
    for (int i = 0; i < 10; ++i) {
        eng::GameObject* copy = eng::Resources::instantiate(*pfb, startPos.get());
        if (!copy) continue;
        copy->transform().setLocalPosition({weight * static_cast<float>(i), 0, 0});
        copy->setActive(true);
        if (hasActions) continue;
        // Bound to the copy, not to this component, so a copy destroyed within the half second is
        // not touched.
        timerManager::GetInstance().addTimer(0.5f, eng::owned(copy, [copy](int, eng::GameObject*) { sendToOrigin(*copy); }));
    }
}
