/*
 * Runs the store prompt: awake() opens it and binds both buttons to one handler, which closes it,
 * and the ad banner shows while the box is enabled.
 */
#include "core/messages/messageBox.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/state/GameManager.h"
#include "core/panels/PopupAnim.h"
#include "core/texts/otherInfo.h"

ENG_REGISTER(messageBox);

void messageBox::awake() {
    eng::GameObject& self = gameObject();
    if (eng::GameObject* r = root.get()) PopupAnim::scaleInFromCurrent(*r);
    // Both buttons send the same message, and onClick tells them apart by the tapped object it
    // receives.
    EventInterface::AddOnEvent(shop_btn.get(), &self, "onClick", "onClick");
    EventInterface::AddOnEvent(close_btn1.get(), &self, "onClick", "onClick");
    if (message) message->setText(otherInfo::getInfo(27));
}

void messageBox::onEnable() { AdvertisementManager::ShowBanner(); }
void messageBox::onDisable() { AdvertisementManager::HideBanner(); }

void messageBox::onClick(eng::GameObject* obj) {
    if (closing_) return;
    // Never cleared, since the box is destroyed after closing; a second tap cannot repeat the
    // sound, the spinner or the animation.
    closing_ = true;
    audioManager::PlayEffect("music/btnCommon");
    if (obj && obj == shop_btn.get()) GameManager::GetInstance().showWaiting(5);
    PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), PopupAnim::kOutTime);
}
