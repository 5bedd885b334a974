/*
 * Looks up the button, ties its click to a sound, and completes the step only through the "check"
 * message.
 */
#include "scenes/steps/newOP.h"

#include "core/input/NewEventInterface.h"
#include "core/audio/audioManager.h"

ENG_REGISTER(newOP);

void newOP::reflect(eng::Reflect<newOP>& r) {
    r.base<baseGuizi>();
    r.message("Click", &newOP::Click);
    r.message("clickBtn1", &newOP::clickBtn1);
    r.message("check", &newOP::check);
}

void newOP::awake() {
    baseGuizi::awake();
    isInit = true;
    init();
}

void newOP::onEnable() {
    baseGuizi::onEnable();
    // awake() sets isInit, so an enabling that precedes it leaves the children alone; later ones
    // look them up and register the click again.
    if (isInit) init();
}

void newOP::init() {
    tr1 = gameObject().findChild("tr1");
    btn1 = gameObject().find("tr1/btn1");
    NewEventInterface::AddOnEvent(btn1.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }), "onClick");
}

void newOP::Click(eng::GameObject*) { audioManager::PlayEffect("music/btnCommon"); }

void newOP::clickBtn1() {}

void newOP::check() {
    if (GetCanOp()) onOpen();
}
