/*
 * Shows a press by swapping the sprite or tinting it, as btnType says, and undoes that on release.
 */
#include "core/input/BoxButton.h"

#include "core/util/DesignerFault.h"
#include "engine/base/log.h"
#include "engine/ui/image.h"

ENG_REGISTER(BoxButton);

void BoxButton::start() {
    render = gameObject().getComponent<eng::SpriteRenderer>();
    // onMouseUp puts this sprite back.
    if (eng::SpriteRenderer* r = render.get()) defauleSprite = r->sprite;
    else designerFault(*this, "BoxButton: " + gameObject().path() + " has no SpriteRenderer");
}

void BoxButton::onMouseDown() {
    eng::SpriteRenderer* r = render.get();
    if (!r) return;
    if (btnType == BTN_TYPE::贴图改变) r->sprite = clickedSprite;
    else if (btnType == BTN_TYPE::颜色改变) r->setColor(color);
}

void BoxButton::onMouseUp() {
    eng::SpriteRenderer* r = render.get();
    if (!r) return;
    // The sprite returns to the one start found, whereas the tint returns to plain white.
    if (btnType == BTN_TYPE::贴图改变) r->sprite = defauleSprite;
    else if (btnType == BTN_TYPE::颜色改变) r->setColor({1, 1, 1, 1});
}
