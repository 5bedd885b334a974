#include "scenes/rooms/guiziContl.h"

#include "core/state/GameManager.h"
#include "core/seams/GameSeams.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "engine/base/log.h"
#include "scenes/objects/baseGuizi.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(guiziContl);
ENG_REGISTER(guiziContl_Event);

void guiziContl::reflect(eng::Reflect<guiziContl>& r) {
    r.field("CallObjName", &guiziContl::CallObjName);
    r.field("openOverMethod", &guiziContl::openOverMethod);
    r.field("CallObj", &guiziContl::CallObj);
    r.field("startTime", &guiziContl::startTime);
    r.field("levelInGame", &guiziContl::levelInGame);
    r.field("DontAotoDestory", &guiziContl::DontAotoDestory);
    r.field("OnEnableReInit", &guiziContl::OnEnableReInit);
}

// The fields of guiziContl but DontAotoDestory: an event view never decides its own auto-removal.
void guiziContl_Event::reflect(eng::Reflect<guiziContl_Event>& r) {
    using E = guiziContl_Event;
    r.field("CallObjName", static_cast<std::string E::*>(&guiziContl::CallObjName));
    r.field("openOverMethod", static_cast<std::string E::*>(&guiziContl::openOverMethod));
    r.field("CallObj", static_cast<eng::Ref<eng::GameObject> E::*>(&guiziContl::CallObj));
    r.field("startTime", static_cast<float E::*>(&guiziContl::startTime));
    r.field("levelInGame", static_cast<int E::*>(&guiziContl::levelInGame));
    r.field("OnEnableReInit", static_cast<bool E::*>(&guiziContl::OnEnableReInit));
}

guiziContl* cabinetContainerOf(eng::GameObject& view) {
    auto* c = view.getComponent<guiziContl>();
    return c && !dynamic_cast<guiziContl_Event*>(c) ? c : nullptr;
}

void showChildrenByOpenState(eng::GameObject& root, int level, int scene, bool zeroScaleClosable) {
    for (int i = 0; i < root.childCount(); ++i) {
        eng::GameObject* child = root.child(i);
        auto* g = child->getComponent<baseGuizi>();
        if (!g || g->saveOpenInfoKey.empty()) continue;
        const bool open = SQLManager::GetInstance().GetOPState(g->saveOpenInfoKey, level, scene, g->DefaultValue);
        if (open != child->activeSelf()) child->setActive(open);
        if (!open && zeroScaleClosable && g->isCanClose) child->transform().setLocalScale({0, 0, 1});
    }
}

int guiziContl::stateScene() const { return GameManager::cur_scene; }

void guiziContl::callView() {
    if (openOverMethod.empty()) return;
    eng::Transform* t = PanelManager::GetInstance().GetPanel(CallObjName);
    if (!t) {
        eng::Log::debug("没有找到需要调用的物体");
        return;
    }
    CallObj = &t->gameObject();
    CallObj->sendMessage(openOverMethod);
}

void guiziContl::start() {
    returnBtn = gameObject().findChild("return");
    if (returnBtn)
        NewEventInterface::AddOnEvent(returnBtn.get(), eng::owned(this, [this](eng::GameObject* tr) {
            Click(tr);
        }), "onClick");
    root = &gameObject();
    callView();
    isInit = true;
    if (levelInGame == 0) levelInGame = GameManager::cur_level;
    initChildRoot();
}

void guiziContl::onEnable() {
    if (isInit && OnEnableReInit) initChildRoot();
}

void guiziContl::Click(eng::GameObject* tr) {
    if (tr && tr == returnBtn.get()) over();
}

void guiziContl::over() {
    if (auto* gsm = gameSceneManager::instance.get()) gsm->lastPanel(false, false);
}

void guiziContl::initChildRoot() {
    if (auto* r = root.get()) showChildrenByOpenState(*r, levelInGame, stateScene(), true);
}
