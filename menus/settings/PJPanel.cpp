/*
 * Asks the player for a rating and closes on either answer. The two buttons are looked up by path
 * on start, so that lookup has to come before the binding. Taps arrive through the "Click"
 * message, and the banner follows the panel's enabled state.
 */
#include "menus/settings/PJPanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/panels/PopupAnim.h"
#include "core/state/GameManager.h"
#include "core/util/DesignerFault.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"

ENG_REGISTER(PJPanel);

void PJPanel::start() {
    eng::GameObject& me = gameObject();
    if (eng::Prefs::getInt(kRatedKey, 0) != 0) eng::Engine::current().world().destroy(&me);
    if (eng::GameObject* r = Root.get()) PopupAnim::scaleIn(*r);
    jujue_btn = me.find("bg/jujue");
    pj_btn = me.find("bg/goto");
    if (!jujue_btn || !pj_btn) designerFault(*this, "PJPanel: the prompt misses bg/jujue or bg/goto");
    // The handler is named by a string, which must equal the message name registered in reflect.
    EventInterface::AddOnEvent(jujue_btn.get(), &me, "Click", "onClick");
    EventInterface::AddOnEvent(pj_btn.get(), &me, "Click", "onClick");
}

void PJPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void PJPanel::onDisable() { AdvertisementManager::HideBanner(); }

void PJPanel::Click(eng::GameObject* obj) {
    audioManager::PlayEffect("music/btnCommon");
    if (!obj || closing_) return;
    if (obj == pj_btn.get()) GameManager::GetInstance().goToPJ();
    // The rate button passes this test too, so both answers reach the closing step; another node
    // gets only the sound.
    if (obj != pj_btn.get() && obj != jujue_btn.get()) return;
    closing_ = true;
    PopupAnim::scaleOutAndDestroy(gameObject(), Root.get(), PopupAnim::kOutTime);
}
