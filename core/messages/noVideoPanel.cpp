#include "core/messages/noVideoPanel.h"

#include "core/input/NewEventInterface.h"
#include "core/panels/PopupAnim.h"
#include "core/seams/PopupSeams.h"

ENG_REGISTER(noVideoPanel);

void noVideoPanel::start() {
    if (eng::GameObject* r = root.get()) PopupAnim::scaleIn(*r);
    eng::Ref<noVideoPanel> me(this);
    NewEventInterface::AddOnEvent(close.get(), [me](eng::GameObject* node) {
        if (me) me->Click(node);
    }, "onClick");
}

void noVideoPanel::onEnable() { PopupSeams::showBanner(); }
void noVideoPanel::onDisable() { PopupSeams::hideBanner(); }

void noVideoPanel::Click(eng::GameObject*) {
    if (closing_) return;
    closing_ = true;
    PopupSeams::playButtonSound();
    PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), 0.4);
}
