/*
 * Plays a list of sprites as a chain of single timers. onEnable() starts the chain over,
 * showImage() puts up one picture and starts its timer, and next() either moves on or completes
 * the step.
 */
#include "scenes/steps/playImageAni.h"

#include "core/util/DesignerFault.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"

ENG_REGISTER(playImageAni);

void playImageAni::reflect(eng::Reflect<playImageAni>& r) {
    r.base<baseGuizi>();
    r.field("images", &playImageAni::images);
    r.field("showTime", &playImageAni::showTime);
}

void playImageAni::onEnable() {
    baseGuizi::onEnable();
    // Without this, a second enabling would leave two chains advancing the same index.
    timerManager::GetInstance().cancelTimer(timerID);
    timerID = 0;
    index = 0;
    if (images.empty()) {
        designerFault(*this, "playImageAni \"" + gameObject().name() + "\" has no pictures");
        return;
    }
    // Six pictures and a showTime of 3 give 0.5 seconds each; the empty list has already returned,
    // so the divisor is not zero.
    oneShow = showTime / static_cast<float>(images.size());
    showImage();
}

void playImageAni::showImage() {
    if (!myImage) myImage = gameObject().getComponent<eng::Image>();
    if (auto* image = myImage.get()) {
        image->setSprite(images[static_cast<size_t>(index)]);
        image->setNativeSize();
    }
    // Bound to this component: the sequence of a destroyed object stops.
    timerID =
        timerManager::GetInstance().addTimer(oneShow,
                                             eng::owned(this, [this](int id, eng::GameObject* obj) { next(id, obj); }));
}

void playImageAni::next(int, eng::GameObject*) {
    timerID = 0;
    ++index;
    if (index >= static_cast<int>(images.size())) return onOpen();
    showImage();
}
