/*
 * Turns a tap on the child "click" into a completion, a hint or nothing, depending on the
 * prerequisites at that moment.
 */
#include "scenes/steps/open_guizi.h"

#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "core/audio/audioManager.h"

ENG_REGISTER(open_guizi);

void open_guizi::reflect(eng::Reflect<open_guizi>& r) {
    r.base<baseGuizi>();
    r.field("heidByClickBtn", &open_guizi::heidByClickBtn);
    r.field("isBtnClick", &open_guizi::isBtnClick);
    r.field("noNothingToPutOBJ", &open_guizi::noNothingToPutOBJ);
    ENG_CHILD(r, clickBtn, "click");
    r.message("Click", &open_guizi::Click);
}

void open_guizi::awake() {
    baseGuizi::awake();
    NewEventInterface::AddOnEvent(clickBtn.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }),
                                  isBtnClick ? "ButtononClick" : "onClick");
}

void open_guizi::Click(eng::GameObject* node) {
    // Click can also arrive as a message, so a null node or one with another name is ignored.
    if (!node || node->name() != "click") return;
    if (!GetCanOp()) {
        Util::SetActive(noNothingToPutOBJ.get(), true);
        return;
    }
    audioManager::PlayEffect("music/btnCommon");
    // onOpen() may destroy this step; the reference is then null and the member heidByClickBtn is
    // not read.
    eng::Ref<open_guizi> me(this);
    onOpen();
    if (me && heidByClickBtn) Util::SetActive(clickBtn.get(), false);
}
