/*
 * Pops up the picture of the selected item and goes back one view on return. show() picks the
 * sprite, onEnable() grows the picture and reveals the return button at the end, and Click() plays
 * the reverse before leaving. The derived views differ only in nameMark(), which decides the items
 * they accept.
 */
#include "scenes/views/common_show.h"

#include "core/input/EventInterface.h"
#include "core/state/GameManager.h"
#include "core/audio/audioManager.h"
#include "core/util/DesignerFault.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/hud/uiManager.h"

ENG_REGISTER(common_show_look);
ENG_REGISTER(common_show_zhi);

namespace {
// Reflection is typed by the concrete class, so the shared members are listed through a template
// for both views.
template <class T>
void reflectView(eng::Reflect<T>& r) {
    ENG_FIELD(r, isInit);
    r.message("show", &T::show);
    r.message("Click", &T::Click);
}
} // namespace

void common_show_look::reflect(eng::Reflect<common_show_look>& r) { reflectView(r); }
void common_show_zhi::reflect(eng::Reflect<common_show_zhi>& r) { reflectView(r); }

void common_show_base::findParts() {
    // Fills only empty references, so start(), show() and onEnable() can call it in any order.
    if (!btn_return) btn_return = gameObject().findChild("return");
    if (!image) image = gameObject().findChild("image");
}

void common_show_base::start() {
    findParts();
    if (auto* b = btn_return.get()) b->setActive(false);
    show();
    EventInterface::AddOnEvent(btn_return.get(), &gameObject(), "Click", "onClick");
}

void common_show_base::show() {
    auto* gsm = gameSceneManager::instance.get();
    eng::GameObject* sel = gsm ? gsm->GetSelectOBJ() : nullptr;
    if (!sel || sel->name().find(nameMark()) == std::string::npos) return;
    const std::string path = uiManager::iconPath(sel->name());
    // Tested before the image is touched, so a missing sprite leaves the present picture in place.
    if (!eng::Sprites::get(path).found) {
        designerFault(*this, "没有找到资源" + path);
        return;
    }
    findParts();
    auto* picture = image ? image->getComponent<eng::Image>() : nullptr;
    if (!picture) return;
    picture->setSprite(path);
    picture->setNativeSize();
}

void common_show_base::onEnable() {
    findParts();
    if (auto* backdrop = gameObject().getComponent<eng::Image>()) backdrop->setAlpha(0.7f);
    eng::GameObject* picture = image.get();
    if (!picture) return;
    // Needed on each enabling: a finished tween leaves the scale at 1, and growing from there
    // would show no pop-in.
    picture->transform().setLocalScale({0, 0, 1});
    eng::GameObject* ret = btn_return.get();
    auto showReturn = eng::owned(ret, [ret] { ret->setActive(true); });
    eng::Tweens::scale(*picture, {1, 1, 1}, GameManager::sceneAnimTime).ease(eng::Ease::OutBack).onComplete(showReturn);
}

void common_show_base::Click(eng::GameObject* go) {
    if (!go || go != btn_return.get()) return;
    // Hidden at once, so a second click during the shrink cannot go back twice.
    go->setActive(false);
    audioManager::PlayEffect("music/btnCommon");
    // Captures nothing and looks the manager up when it runs, so it works both after the tween and
    // directly when there is no picture.
    auto back = [] {
        if (auto* gsm = gameSceneManager::instance.get()) gsm->lastPanel(false, false);
    };
    eng::GameObject* picture = image.get();
    if (!picture) return back();
    eng::Tweens::scale(*picture, {0, 0, 1}, 0.2).ease(eng::Ease::InBack).onComplete(back);
}
