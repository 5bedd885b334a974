/*
 * Fades an image, a sprite or both from startValue to EndValue each time the object is enabled,
 * and calls OtherCheck when a fade ends.
 */
#include "scenes/steps/colorChange.h"

#include "core/util/Util.h"
#include "engine/tween/tween.h"

ENG_REGISTER(colorChange);

void colorChange::reflect(eng::Reflect<colorChange>& r) {
    r.base<baseGuizi>();
    r.field("changeImage", &colorChange::changeImage);
    r.field("spr", &colorChange::spr);
    r.field("time", &colorChange::time);
    r.field("startValue", &colorChange::startValue);
    r.field("EndValue", &colorChange::EndValue);
}

void colorChange::onEnable() {
    baseGuizi::onEnable();
    auto done = eng::owned(this, [this] { OtherCheck(); });
    if (auto* image = changeImage.get()) {
        Util::SetActive(&image->gameObject(), true);
        // The alpha is reset before the fade, so enabling the object again replays it from
        // startValue and not from where it last ended.
        image->setAlpha(startValue);
        eng::Tweens::fade(*image, EndValue, time).onComplete(done);
    }
    if (auto* sprite = spr.get()) {
        Util::SetActive(&sprite->gameObject(), true);
        sprite->color.a = startValue;
        eng::Tweens::fade(*sprite, EndValue, time).onComplete(done);
    }
}
