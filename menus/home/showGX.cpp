/*
 * Slides a text node in and out along x at the tap of two buttons that share one handler. start()
 * records where the node rests, and closing moves it back to that x. isClick stays true from the
 * close tap until that slide has ended.
 */
#include "menus/home/showGX.h"

#include "core/input/NewEventInterface.h"
#include "core/util/DesignerFault.h"
#include "engine/tween/tween.h"

ENG_REGISTER(showGX);

void showGX::start() {
    root = gameObject().find("gx");
    closeBtn = root ? root->find("closeBtn") : nullptr;
    about_btn = gameObject().find("about_btn");
    if (!root || !closeBtn || !about_btn) designerFault(*this, "showGX: missing gx, gx/closeBtn or about_btn");
    for (eng::GameObject* b : {closeBtn.get(), about_btn.get()})
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* node) { Click11(node); }), "onClick");
    // Must be read before the first slide, or the closing slide would aim at a shifted place.
    if (eng::GameObject* r = root.get()) startPOS = r->transform().localPosition();
}

void showGX::Click11(eng::GameObject* tr) {
    eng::GameObject* r = root.get();
    if (!tr || !r) return;
    if (tr == about_btn.get()) {
        // A finished close leaves the node inactive, so it is switched on before it moves.
        r->setActive(true);
        eng::Tweens::moveLocalX(*r, kShownX, kSlideTime).ease(eng::Ease::OutBack);
    } else if (tr == closeBtn.get()) {
        // A second close tap during the slide out is dropped, so only one such tween runs.
        if (isClick) return;
        isClick = true;
        eng::Tweens::moveLocalX(*r, startPOS.x, kSlideTime).ease(eng::Ease::InBack).onComplete(eng::owned(this, [this] {
            // Hidden only at the end, so that the slide out stays visible.
            if (eng::GameObject* g = root.get()) g->setActive(false);
            isClick = false;
        }));
    }
}
