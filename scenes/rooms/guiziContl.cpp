/*
 * Rebuilds a cabinet view from saved open states. On start the return button is bound, the view in
 * CallObjName is told if a method is set, the level is settled, and the children are shown. Later
 * enables repeat only the last step, and only with OnEnableReInit set. The virtual stateScene
 * supplies the scene number for the lookup.
 */
#include "scenes/rooms/guiziContl.h"

#include "core/state/GameManager.h"
#include "core/seams/GameSeams.h"
#include "core/store/SQLManager.h"
#include "scenes/objects/baseGuizi.h"

ENG_REGISTER(guiziContl);
ENG_REGISTER(guiziContl_Event);

void guiziContl::reflect(eng::Reflect<guiziContl>& r) {
    r.base<guiziContlBase>();
    r.field("DontAotoDestory", &guiziContl::DontAotoDestory);
    r.field("OnEnableReInit", &guiziContl::OnEnableReInit);
}

// The fields of guiziContl but DontAotoDestory: an event view never decides its own auto-removal.
void guiziContl_Event::reflect(eng::Reflect<guiziContl_Event>& r) {
    r.base<guiziContlBase>();
    r.field("OnEnableReInit", static_cast<bool guiziContl_Event::*>(&guiziContl::OnEnableReInit));
}

guiziContl* cabinetContainerOf(eng::GameObject& view) {
    auto* c = view.getComponent<guiziContl>();
    return c && !dynamic_cast<guiziContl_Event*>(c) ? c : nullptr;
}

void showChildrenByOpenState(eng::GameObject& root, int level, int scene, bool zeroScaleClosable) {
    for (int i = 0; i < root.childCount(); ++i) {
        eng::GameObject* child = root.child(i);
        auto* g = child->getComponent<baseGuizi>();
        // A child without a baseGuizi or without a key has no saved state, so its visibility is
        // left alone.
        if (!g || g->saveOpenInfoKey.empty()) continue;
        const bool open = SQLManager::GetInstance().GetOPState(g->saveOpenInfoKey, level, scene, g->DefaultValue);
        if (open != child->activeSelf()) child->setActive(open);
        if (!open && zeroScaleClosable && g->isCanClose) child->transform().setLocalScale({0, 0, 1});
    }
}

int guiziContl::stateScene() const { return GameManager::cur_scene; }

void guiziContl::start() {
    bindReturn(false);
    root = &gameObject();
    callView();
    isInit = true;
    // 0 means the level being played; it is replaced before initChildRoot looks the states up
    // under it.
    if (levelInGame == 0) levelInGame = GameManager::cur_level;
    initChildRoot();
}

void guiziContl::onEnable() {
    // The first enable comes before start, while root is still null, so isInit holds the rebuild
    // back until then.
    if (isInit && OnEnableReInit) initChildRoot();
}

void guiziContl::Click(eng::GameObject* tr) {
    if (tr && tr == returnBtn.get()) over();
}

void guiziContl::initChildRoot() {
    if (auto* r = root.get()) showChildrenByOpenState(*r, levelInGame, stateScene(), true);
}
