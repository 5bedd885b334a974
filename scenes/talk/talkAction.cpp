/*
 * Starts a talk from a tap or on enabling, and completes the object when the talk's end callback
 * reaches openGuizi. All three classes share onEnable, bindClick and askTalk; the derived ones
 * override Click to do their own work before they ask for a talk. Since Click is virtual, a start
 * through startTalk runs the same override as a tap.
 */
#include "scenes/talk/talkAction.h"

#include "core/events/EventCenterManager.h"
#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "core/store/SQLManager.h"

ENG_REGISTER(talkAction);
ENG_REGISTER(talkActionForEvent);
ENG_REGISTER(talkActionGuaiLaoTou);

void talkAction::reflect(eng::Reflect<talkAction>& r) {
    r.base<baseGuizi>();
    r.field("clickBtn", &talkAction::clickBtn);
    r.field("talkID", &talkAction::talkID);
    r.field("startTalk", &talkAction::startTalk);
    r.field("root", &talkAction::root);
    r.message("Click", &talkAction::Click);
    r.message("openGuizi", &talkAction::openGuizi);
}

void talkAction::onEnable() {
    baseGuizi::onEnable();
    // Must precede the startTalk call: Click ignores a null node and any node other than clickBtn,
    // so without a "click" child no talk starts on enabling either.
    bindClick();
    if (startTalk) Click(clickBtn.get());
}

void talkAction::bindClick() {
    clickBtn = gameObject().findChild("click");
    if (!clickBtn) return;
    NewEventInterface::AddOnEvent(clickBtn.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }),
                                  "onClick");
}

void talkAction::askTalk(int id) {
    GameManager::GetInstance().showTalk(id, eng::owned(this, [this] { openGuizi(); }), popupRoot());
}

void talkAction::Click(eng::GameObject* node) {
    if (!node || node != clickBtn.get()) return;
    askTalk(talkID);
}

void talkAction::openGuizi() {
    // The prerequisites are tested when the talk ends, not when it starts, so a talk can play
    // without completing the object.
    if (GetCanOp()) onOpen();
}

void talkActionForEvent::reflect(eng::Reflect<talkActionForEvent>& r) {
    r.base<talkAction>();
    r.field("点击触发的事件", &talkActionForEvent::点击触发的事件);
}

void talkActionForEvent::Click(eng::GameObject* node) {
    if (!node || node != clickBtn.get()) return;
    // The event goes out before the talk is requested, and with startTalk it is raised on enabling
    // too.
    EventCenterManager::Instance().TriggerEvent(点击触发的事件);
    askTalk(talkID);
}

void talkActionGuaiLaoTou::reflect(eng::Reflect<talkActionGuaiLaoTou>& r) {
    r.base<talkAction>();
    r.field("talkIDOldColths", &talkActionGuaiLaoTou::talkIDOldColths);
    r.field("talkIDNewColths", &talkActionGuaiLaoTou::talkIDNewColths);
    r.field("KeyIsNewCloths", &talkActionGuaiLaoTou::KeyIsNewCloths);
    r.field("LevelInGameNewCloths", &talkActionGuaiLaoTou::LevelInGameNewCloths);
    r.field("sceneInGameNewCloths", &talkActionGuaiLaoTou::sceneInGameNewCloths);
    r.field("isOpen", &talkActionGuaiLaoTou::isOpen);
}

void talkActionGuaiLaoTou::Click(eng::GameObject* node) {
    if (!node || node != clickBtn.get()) return;
    // The state is read anew on each click, so a change since the last talk takes effect at once.
    // The last argument, true, is the answer when no state is saved, which selects
    // talkIDOldColths.
    isOpen = SQLManager::GetInstance().GetOPState(KeyIsNewCloths, LevelInGameNewCloths, sceneInGameNewCloths, true);
    askTalk(isOpen ? talkIDOldColths : talkIDNewColths);
}
