/*
 * Shows the player's gold and offers a reward video or the store. While it is up, a gold listener
 * keeps the number current and PanelManager::isUiShow stays raised until destruction. Taps meet in
 * one handler; the video's reward comes back later through a callback that shares the paid flag
 * and can finish without the panel. The static text helpers choose between Chinese and English.
 */
#include "menus/store/adShowPanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/analytics/TDGManager.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "engine/base/statics.h"
#include "engine/time/engine.h"

eng::Ref<adShowPanel> adShowPanel::instance;

ENG_REGISTER(adShowPanel);
// Drops the static reference on a reset, so it does not carry over into the next run.
ENG_ON_RESET([] { adShowPanel::instance.reset(); });

namespace {
// Any language other than Chinese gets the English text.
std::string byLanguage(const char* chinese, const char* english) {
    return GameManager::Language() == GameLanguage::Chinese ? chinese : english;
}
} // namespace

void adShowPanel::reflect(eng::Reflect<adShowPanel>& r) {
    r.field("myGold", &adShowPanel::myGold);
    r.field("lookVedioBtn", &adShowPanel::lookVedioBtn);
    r.field("pjBtn", &adShowPanel::pjBtn);
    r.field("storeBtn", &adShowPanel::storeBtn);
    r.field("close", &adShowPanel::close);
    r.message("Click", &adShowPanel::Click);
}

void adShowPanel::start() {
    PanelManager::isUiShow = true;
    instance = this;
    auto handler = eng::owned(this, [this](eng::GameObject* node) { Click(node); });
    for (const auto& b : {lookVedioBtn, pjBtn, storeBtn, close}) NewEventInterface::AddOnEvent(b.get(), handler, "onClick");
    // The returned handle is kept because onDestroy needs it to remove this same listener.
    goldListener_ = GameManager::GetInstance().AddEvent_gold(eng::owned(this, [this] { upDataGoldShow(); }));
    // Fills the number in at once instead of waiting for the first change of gold.
    upDataGoldShow();
}

void adShowPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void adShowPanel::onDisable() { AdvertisementManager::HideBanner(); }

void adShowPanel::onDestroy() {
    PanelManager::isUiShow = false;
    // Goes through the tested instance, so a game manager that is already gone is simply skipped.
    if (GameManager* gm = GameManager::instance.get()) gm->DeleEvent_gold(goldListener_);
}

void adShowPanel::upDataGoldShow() {
    if (myGold) myGold->setText(std::to_string(GameManager::GetInstance().getGoldCount()));
}

void adShowPanel::Click(eng::GameObject* tr) {
    // Once the reward is paid or the panel is closing, taps are ignored, sound included.
    if (!tr || closing_ || *paid_) return;
    audioManager::PlayEffect("music/btnCommon");
    if (tr == lookVedioBtn.get()) {
        eng::Ref<adShowPanel> me(this);
        // Paid also when the panel was closed while the video played.
        AdvertisementManager::ShowRewardVideo(eng::unowned([paid = paid_, me] {
            // Everything below runs once per panel, even if several videos were started from it.
            if (!rewardMessage::takePayment(paid)) return;
            addGoldByLook(GameManager::reward);
            // The reference is looked up only now, since the panel may have been destroyed during
            // the video; the gold and the message do not depend on it.
            if (adShowPanel* panel = me.get()) panel->closePanel();
            rewardMessage::show(GameManager::reward);
        }));
        return;
    }
    if (tr == storeBtn.get()) {
        GameManager::GetInstance().showStore();
        return closePanel();
    }
    if (tr == close.get()) closePanel();
}

void adShowPanel::closePanel() {
    closing_ = true;
    eng::Engine::current().world().destroy(&gameObject());
}

// Reports the reward to analytics, then adds it. setGoldCount takes a change and not a total: an
// amount of 50 raises the gold by 50.
void adShowPanel::addGoldByLook(int amount) {
    TDGManager::GetInstance().OnReward(amount, "看视频奖励");
    GameManager::GetInstance().setGoldCount(amount);
}

std::string adShowPanel::ADNotReady() {
    return byLanguage("广告尚未准备好，请稍等片刻，然后再试一次",
                      "Advertisement is not ready,please wait for a while and then try again.");
}
std::string adShowPanel::TimesOut() {
    return byLanguage("观看视频广告的次数已经用完了。", "The number of times of watching video AD has been run out.");
}
std::string adShowPanel::VideoText1() { return byLanguage("观看视频", "Watch Video"); }
std::string adShowPanel::VideoText2() { return byLanguage("观看视频并下载", "Watch the video and download"); }
