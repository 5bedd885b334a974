/*
 * Resets the text to full alpha, fades it to 0 and destroys its object when the tween ends; an
 * object without text stays.
 */
#include "scenes/items/deleItem.h"

#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "scenes/items/itemOpsUtil.h"

ENG_REGISTER(deleItem);

void deleItem::start() {
    auto* text = gameObject().getComponent<eng::Text>();
    if (!text) return;
    text->setAlpha(1);
    eng::Tweens::fade(*text, 0, 4.0).onComplete(eng::owned(gameObject(), [o = &gameObject()] {
        itemOps::world().destroyImmediate(o);
    }));
}
