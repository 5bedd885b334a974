/*
 * Gives one tip for a watched video and closes with a scale-out. The close button and the reward
 * both end in closePanel, after asking the HUD to pace its mail button. The paid flag is shared
 * with the video callback, which may outlive the panel, so the callback touches the panel only
 * through a tested reference.
 */
#include "menus/store/MailPanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/panels/PopupAnim.h"
#include "core/state/GameManager.h"
#include "scenes/hud/showAdManager.h"

ENG_REGISTER(MailPanel);

void MailPanel::reflect(eng::Reflect<MailPanel>& r) {
    r.field("root", &MailPanel::root);
    r.field("close_btn1", &MailPanel::close_btn1);
    r.field("videoBtn", &MailPanel::videoBtn);
    r.message("onClick", &MailPanel::onClick);
}

void MailPanel::awake() {
    if (eng::GameObject* r = root.get()) PopupAnim::scaleIn(*r);
    EventInterface::AddOnEvent(close_btn1.get(), &gameObject(), "onClick", "onClick");
    EventInterface::AddOnEvent(videoBtn.get(), &gameObject(), "onClick", "onClick");
}

void MailPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void MailPanel::onDisable() { AdvertisementManager::HideBanner(); }

// Static, because the reward callback also runs it when the panel is gone; without a pacing object
// it does nothing.
void MailPanel::paceMailButton() {
    if (showAdManager* pacing = showAdManager::Instance.get()) pacing->hideVideoBtn();
}

void MailPanel::onClick(eng::GameObject* obj) {
    if (!obj || closing_ || *paid_) return;
    audioManager::PlayEffect("music/btnCommon");
    if (obj == videoBtn.get()) {
        eng::Ref<MailPanel> me(this);
        // Paid also when the panel was closed while the video played.
        AdvertisementManager::ShowRewardVideo(eng::unowned([paid = paid_, me] {
            // Comes first: if two videos were started before either paid, the second reward finds
            // the flag set and gives nothing.
            if (!rewardMessage::takePayment(paid)) return;
            GameManager::GetInstance().ChangeTipsCount(1);
            paceMailButton();
            if (MailPanel* panel = me.get()) panel->closePanel();
        }));
        return;
    }
    if (obj != close_btn1.get()) return;
    paceMailButton();
    closePanel();
}

void MailPanel::closePanel() {
    // A reward can arrive while the panel is already shrinking after a tap on close; this keeps
    // the animation from starting twice.
    if (closing_) return;
    closing_ = true;
    PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), PopupAnim::kOutTime);
}
