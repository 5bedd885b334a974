/*
 * Carries the traffic between a close-up and the other views: bindReturn routes taps on the return
 * button to the derived Click, callView sends one message to another panel, and over asks
 * gameSceneManager to go back.
 */
#include "scenes/rooms/guiziContlBase.h"

#include "core/input/NewEventInterface.h"
#include "core/util/DesignerFault.h"
#include "core/panels/PanelManager.h"
#include "engine/base/log.h"
#include "scenes/rooms/gameSceneManager.h"

void guiziContlBase::reflect(eng::Reflect<guiziContlBase>& r) {
    r.field("CallObjName", &guiziContlBase::CallObjName);
    r.field("openOverMethod", &guiziContlBase::openOverMethod);
    r.field("CallObj", &guiziContlBase::CallObj);
    r.field("startTime", &guiziContlBase::startTime);
    r.field("levelInGame", &guiziContlBase::levelInGame);
}

void guiziContlBase::bindReturn(bool hide) {
    returnBtn = gameObject().findChild("return");
    eng::GameObject* b = returnBtn.get();
    // A view without a child "return" is allowed and simply gets no tap handler.
    if (!b) return;
    if (hide) b->setActive(false);
    NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
}

void guiziContlBase::callView() {
    if (openOverMethod.empty()) return;
    eng::Transform* t = PanelManager::GetInstance().GetPanel(CallObjName);
    if (!t) {
        designerFault(*this, "没有找到需要调用的物体");
        return;
    }
    // The panel found by name replaces whatever CallObj held before.
    CallObj = &t->gameObject();
    CallObj->sendMessage(openOverMethod);
}

void guiziContlBase::over() {
    // Without a live gameSceneManager, leaving the view does nothing.
    if (auto* gsm = gameSceneManager::instance.get()) gsm->lastPanel(false, false);
}
