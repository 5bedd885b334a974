/*
 * Shows a letter in the game's language and leaves on the return button. start() finds the nodes,
 * loads the picture through show() and sends the button to Click(). The sprite path is built from
 * the full name of the selected item, so variants of the letter can have their own pictures.
 */
#include "scenes/views/zhi1OBJCC.h"

#include "core/input/EventInterface.h"
#include "core/state/GameManager.h"
#include "core/audio/audioManager.h"
#include "core/util/DesignerFault.h"
#include "engine/time/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(zhi1OBJCC);

void zhi1OBJCC::reflect(eng::Reflect<zhi1OBJCC>& r) {
    r.message("show", &zhi1OBJCC::show);
    r.message("Click", &zhi1OBJCC::Click);
}

std::string zhi1OBJCC::picturePath(const std::string& itemName) {
    // "L2_lianaiglzhi" becomes "rj/L2_lianaiglzhi_c" in Chinese and "rj/L2_lianaiglzhi_u" in any
    // other language.
    return "rj/" + itemName + (GameManager::Language() == GameLanguage::Chinese ? "_c" : "_u");
}

void zhi1OBJCC::start() {
    btn_return = gameObject().findChild("return");
    image = gameObject().findChild("image");
    show();
    EventInterface::AddOnEvent(btn_return.get(), &gameObject(), "Click", "onClick");
}

void zhi1OBJCC::show() {
    auto* gsm = gameSceneManager::instance.get();
    eng::GameObject* sel = gsm ? gsm->GetSelectOBJ() : nullptr;
    if (!sel || sel->name().find("L2_lianaiglzhi") == std::string::npos) return;
    const std::string path = picturePath(sel->name());
    // Comes before the image lookup, so a missing sprite is reported even when the view has no
    // image.
    if (!eng::Sprites::get(path).found) {
        designerFault(*this, "没有找到资源" + path);
        return;
    }
    auto* picture = image ? image->getComponent<eng::Image>() : nullptr;
    if (!picture) return;
    picture->setSprite(path);
    picture->setNativeSize();
}

void zhi1OBJCC::Click(eng::GameObject* go) {
    if (!go || go != btn_return.get()) return;
    audioManager::PlayEffect("music/btnCommon");
    // In this level the view destroys itself and lastPanel() is not called; elsewhere the scene
    // manager goes back one view.
    if (GameManager::cur_level == 122) {
        eng::Engine::current().world().destroy(&gameObject());
        return;
    }
    if (auto* gsm = gameSceneManager::instance.get()) gsm->lastPanel(false, false);
}
