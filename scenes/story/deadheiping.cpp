/*
 * Chains two fades on the first child's image and then destroys the object, four seconds in all.
 */
#include "scenes/story/deadheiping.h"

#include "core/util/DesignerFault.h"
#include "engine/base/log.h"
#include "engine/object/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

ENG_REGISTER(deadheiping);

void deadheiping::start() {
    // Bound to the object it destroys, so the captured raw pointer is not used after that object
    // has gone.
    auto destroySelf = eng::owned(gameObject(), [self = &gameObject()] { self->world()->destroy(self); });
    eng::GameObject* first = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
    eng::Image* image = first ? first->getComponent<eng::Image>() : nullptr;
    if (!image) {
        designerFault(*this, "黑闪缺少第一个子物体的图片");
        return destroySelf();
    }
    eng::Ref<eng::Image> black(image);
    eng::Tweens::fade(*image, 1, kFadeTime).onComplete([black, destroySelf] {
        // The image may have been destroyed during the fade-in; then no second fade starts.
        if (!black) return;
        eng::Tweens::fade(*black, 0, kFadeTime).onComplete(destroySelf);
    });
}
