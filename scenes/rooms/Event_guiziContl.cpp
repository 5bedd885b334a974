#include "scenes/rooms/Event_guiziContl.h"

#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/audio/audioManager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/rooms/guiziContl.h"

ENG_REGISTER(Event_guiziContl);

void Event_guiziContl::reflect(eng::Reflect<Event_guiziContl>& r) {
    r.field("CallObjName", &Event_guiziContl::CallObjName);
    r.field("openOverMethod", &Event_guiziContl::openOverMethod);
    r.field("CallObj", &Event_guiziContl::CallObj);
    r.field("startTime", &Event_guiziContl::startTime);
    r.field("levelInGame", &Event_guiziContl::levelInGame);
}

void Event_guiziContl::start() {
    returnBtn = gameObject().findChild("return");
    if (auto* b = returnBtn.get()) {
        b->setActive(false);
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
    }
    root = gameObject().findChild("root");
    if (!openOverMethod.empty()) {
        if (eng::Transform* t = PanelManager::GetInstance().GetPanel(CallObjName)) {
            CallObj = &t->gameObject();
            CallObj->sendMessage(openOverMethod);
        } else {
            eng::Log::debug("没有找到需要调用的物体");
        }
    }
    isInit = true;
    initChildRoot();
}

void Event_guiziContl::onEnable() {
    PanelManager::isUiShow = true;
    if (!enabledOnce_) {
        enabledOnce_ = true;
        if (auto* image = gameObject().getComponent<eng::Image>()) image->setAlpha(0.7f);
        if (!root) root = gameObject().findChild("root");
        if (!returnBtn) returnBtn = gameObject().findChild("return");
        if (auto* r = root.get()) r->transform().setLocalScale({0, 0, 1});
    }
    eng::GameObject* r = root.get();
    if (!r) return;
    eng::GameObject* ret = returnBtn.get();
    eng::Tweens::scale(*r, {1, 1, 1}, GameManager::sceneAnimTime).ease(eng::Ease::OutBack).onComplete(eng::owned(ret, [ret] {
        ret->setActive(true);
    }));
}

void Event_guiziContl::onDisable() { PanelManager::isUiShow = false; }

void Event_guiziContl::Click(eng::GameObject* tr) {
    if (!tr || tr != returnBtn.get()) return;
    tr->setActive(false);
    audioManager::PlayEffect("music/btnCommon");
    eng::GameObject* r = root.get();
    if (!r) return over();
    eng::Tweens::scale(*r, {0, 0, 1}, 0.2).ease(eng::Ease::InBack).onComplete(eng::owned(this, [this] { over(); }));
}

void Event_guiziContl::over() {
    if (auto* gsm = gameSceneManager::instance.get()) gsm->lastPanel(false, false);
}

void Event_guiziContl::initChildRoot() {
    if (levelInGame == 0) levelInGame = GameManager::cur_level;
    if (auto* r = root.get()) showChildrenByOpenState(*r, levelInGame, 0, false);
}
