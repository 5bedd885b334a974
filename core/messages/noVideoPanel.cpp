/*
 * Opens a plain notice with a scale-in, shows the ad banner while it is enabled, and destroys it
 * after the close animation.
 */
#include "core/messages/noVideoPanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PopupAnim.h"

ENG_REGISTER(noVideoPanel);

void noVideoPanel::start() {
    if (eng::GameObject* r = root.get()) PopupAnim::scaleIn(*r);
    NewEventInterface::AddOnEvent(close.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }), "onClick");
}

void noVideoPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void noVideoPanel::onDisable() { AdvertisementManager::HideBanner(); }

void noVideoPanel::Click(eng::GameObject*) {
    if (closing_) return;
    // Stays set until the box is destroyed, so further taps during the 0.4 s animation do nothing.
    closing_ = true;
    audioManager::PlayEffect("music/btnCommon");
    PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), 0.4);
}
