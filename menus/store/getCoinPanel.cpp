/*
 * Pays out found coins, either as they are or multiplied after a video. The opener sets the
 * statics before the panel starts, and start shows them as "+coinCount" and the multiplier. Both
 * buttons end in pay, where the shared flag lets just one payment through, followed by the
 * opener's onPaid.
 */
#include "menus/store/getCoinPanel.h"

#include <limits>

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PopupAnim.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"

int getCoinPanel::coinCount = 0;
int getCoinPanel::getNum = 0;

ENG_REGISTER(getCoinPanel);
// The statics outlive each panel, so a reset has to clear them here.
ENG_ON_RESET([] {
    getCoinPanel::coinCount = 0;
    getCoinPanel::getNum = 0;
});

void getCoinPanel::reflect(eng::Reflect<getCoinPanel>& r) {
    r.field("root", &getCoinPanel::root);
    r.field("getBtn", &getCoinPanel::getBtn);
    r.field("doubleGetBtn", &getCoinPanel::doubleGetBtn);
    r.field("coinCountText", &getCoinPanel::coinCountText);
    r.field("getNumText", &getCoinPanel::getNumText);
    r.message("click", &getCoinPanel::click);
}

void getCoinPanel::start() {
    if (coinCountText) coinCountText->setText("+" + std::to_string(coinCount));
    if (getNumText) getNumText->setText(std::to_string(getNum));
    auto handler = eng::owned(this, [this](eng::GameObject* node) { click(node); });
    NewEventInterface::AddOnEvent(getBtn.get(), handler, "onClick");
    NewEventInterface::AddOnEvent(doubleGetBtn.get(), handler, "onClick");
    if (eng::GameObject* r = root.get()) PopupAnim::scaleIn(*r);
    audioManager::PlayEffect("music/wup/发现法郎音效");
}

void getCoinPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void getCoinPanel::onDisable() { AdvertisementManager::HideBanner(); }

void getCoinPanel::click(eng::GameObject* tr) {
    if (!tr || *paid_) return;
    eng::Ref<getCoinPanel> me(this);
    // Takes the plain count straight away; a video already started then finds the flag set and
    // pays nothing.
    if (tr == getBtn.get()) return pay(paid_, me, coinCount, onPaid);
    if (tr != doubleGetBtn.get()) return;
    // The amount is fixed when the video starts: a later opening may change the statics.
    const long long product = static_cast<long long>(coinCount) * getNum;
    // The product is formed in long long: 50,000 x 50,000 is 2,500,000,000, more than a 32-bit int
    // holds. Such a result, or a negative one, starts no video; zero passes.
    if (product < 0 || product > std::numeric_limits<int>::max()) {
        eng::Log::warning("getCoinPanel: " + std::to_string(coinCount) + " x " + std::to_string(getNum) +
                          " is out of range");
        return;
    }
    // The callback carries its own copies of this amount and of onPaid, so neither is read from a
    // panel that may be gone.
    const int amount = static_cast<int>(product);
    // Paid also when the panel was closed while the video played.
    AdvertisementManager::ShowRewardVideo(
        eng::unowned([paid = paid_, me, amount, done = onPaid] { pay(paid, me, amount, done); }));
}

// Static so that it works without a live panel; the panel is needed only for the closing at the
// end.
void getCoinPanel::pay(const rewardMessage::PaidFlag& paid, eng::Ref<getCoinPanel> panel, int amount,
                       const std::function<void()>& onPaid) {
    if (!rewardMessage::takePayment(paid)) return;
    rewardMessage::payGold(amount);
    if (onPaid) onPaid();
    audioManager::PlayEffect("music/wup/收银机");
    if (getCoinPanel* p = panel.get()) p->closePanel();
}

// Needs no closing flag: pay is its only caller and gets this far once per panel.
void getCoinPanel::closePanel() { PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), 0.4); }
