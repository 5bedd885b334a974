/*
 * Runs the about pop-up: it scales in on awake, shows the ad banner while enabled, and on closing
 * scales out and brings the home menu back. The close button and the page button take different
 * routes, the first through a message name, the second through a direct callback.
 */
#include "menus/home/aboutPanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PopupAnim.h"
#include "engine/base/log.h"
#include "engine/services/services.h"
#include "menus/home/homePanel.h"

ENG_REGISTER(aboutPanel);

void aboutPanel::awake() {
    if (eng::GameObject* r = root.get()) PopupAnim::scaleIn(*r);
    // The first "onClick" is the message registered in reflect(), the second the event; renaming
    // the method's message means changing both places.
    EventInterface::AddOnEvent(close_btn.get(), &gameObject(), "onClick", "onClick");
    NewEventInterface::AddOnEvent(gotoFSBOOK.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }),
                                  "onClick");
}

void aboutPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void aboutPanel::onDisable() { AdvertisementManager::HideBanner(); }

void aboutPanel::onClick(eng::GameObject*) {
    if (closing_) return;
    closing_ = true;
    audioManager::PlayEffect("music/btnCommon");
    PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), 0.4);
    if (homePanel* menu = homePanel::instance.get()) menu->show();
}

void aboutPanel::Click(eng::GameObject*) { eng::Services::device().openUrl(eng::Services::settings().facebookPage); }
