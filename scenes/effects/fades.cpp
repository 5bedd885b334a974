/*
 * Each component starts its fade in awake and has its whole game object destroyed when the closing
 * fade completes. heitolight waits on a timer between its two fades, while the other two share
 * fadeFirstChild and differ only in the target alpha.
 */
#include "scenes/effects/fades.h"

#include "core/util/DesignerFault.h"
#include "core/timers/timerManager.h"
#include "engine/object/world.h"
#include "engine/tween/tween.h"

ENG_REGISTER(heitolight);
ENG_REGISTER(heiping);
ENG_REGISTER(lingping);

namespace {
constexpr float kBlackFade = 2.0f;

void destroyWhenDone(eng::Tween tween, eng::GameObject& o) {
    tween.onComplete(eng::owned(o, [g = &o] { g->world()->destroy(g); }));
}

// Fades the first child's image of `o` to `alpha`, then removes `o`.
void fadeFirstChild(eng::GameObject& o, float alpha, const char* who) {
    eng::GameObject* first = o.childCount() > 0 ? o.child(0) : nullptr;
    auto* image = first ? first->getComponent<eng::Image>() : nullptr;
    if (!image) return designerFault(o, std::string(who) + ": no first child with an image");
    destroyWhenDone(eng::Tweens::fade(*image, alpha, kBlackFade), o);
}
} // namespace

void heitolight::awake() {
    // An image set in the scene data takes precedence over the one on this object.
    if (!myImage) myImage = gameObject().getComponent<eng::Image>();
    eng::Image* image = myImage.get();
    if (!image) return designerFault(*this, "heitolight: " + gameObject().path() + " has no image");
    eng::Tweens::fade(*image, 1, 0.3);
    // The timer starts together with the fade-in: opaque at 0.3 s, fading from 2 s, gone at about
    // 2.3 s.
    timerManager::GetInstance().addTimer(2.0f, eng::owned(this, [this](int, eng::GameObject*) { fadeAway(); }));
}

void heitolight::fadeAway() {
    // The image is looked up again, since it may have gone during the wait.
    if (eng::Image* image = myImage.get()) destroyWhenDone(eng::Tweens::fade(*image, 0, 0.3), gameObject());
}

void heiping::awake() { fadeFirstChild(gameObject(), 1, "heiping"); }
void lingping::awake() { fadeFirstChild(gameObject(), 0, "lingping"); }
