/*
 * Runs a modal panel whose `root` scales up when enabled and back down when the return button is
 * tapped, after which over() ends it. PanelManager::isUiShow follows the enabled state. The
 * children of `root` are shown from their saved states once, in start.
 */
#include "scenes/rooms/Event_guiziContl.h"

#include "core/state/GameManager.h"
#include "core/panels/PanelManager.h"
#include "core/audio/audioManager.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "scenes/rooms/guiziContl.h"

ENG_REGISTER(Event_guiziContl);

void Event_guiziContl::reflect(eng::Reflect<Event_guiziContl>& r) { r.base<guiziContlBase>(); }

void Event_guiziContl::start() {
    bindReturn(true);
    root = gameObject().findChild("root");
    callView();
    isInit = true;
    initChildRoot();
}

void Event_guiziContl::onEnable() {
    PanelManager::isUiShow = true;
    if (!enabledOnce_) {
        enabledOnce_ = true;
        if (auto* image = gameObject().getComponent<eng::Image>()) image->setAlpha(0.7f);
        // onEnable does not rely on start having found these objects and looks up what is still
        // unset.
        if (!root) root = gameObject().findChild("root");
        if (!returnBtn) returnBtn = gameObject().findChild("return");
        if (auto* r = root.get()) r->transform().setLocalScale({0, 0, 1});
    }
    eng::GameObject* r = root.get();
    if (!r) return;
    eng::Ref<eng::GameObject> ret = returnBtn;
    eng::Tweens::scale(*r, {1, 1, 1}, GameManager::sceneAnimTime).ease(eng::Ease::OutBack).onComplete([ret] {
        if (auto* b = ret.get()) b->setActive(true);
    });
}

void Event_guiziContl::onDisable() { PanelManager::isUiShow = false; }

void Event_guiziContl::Click(eng::GameObject* tr) {
    if (!tr || tr != returnBtn.get()) return;
    // Hidden before the tween, so a second tap cannot start another close; the end of the next
    // opening tween shows it again.
    tr->setActive(false);
    audioManager::PlayEffect("music/btnCommon");
    eng::GameObject* r = root.get();
    if (!r) return over();
    eng::Tweens::scale(*r, {0, 0, 1}, 0.2).ease(eng::Ease::InBack).onComplete(eng::owned(this, [this] { over(); }));
}

void Event_guiziContl::initChildRoot() {
    // A level of 0 counts as unset and takes the current one.
    if (levelInGame == 0) levelInGame = GameManager::cur_level;
    if (auto* r = root.get()) showChildrenByOpenState(*r, levelInGame, 0, false);
}
