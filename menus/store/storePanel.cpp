/*
 * Sells tips for gold and gives gold for watched videos, with both balances shown. Listeners on
 * the game manager refresh the two numbers, so the purchase code never writes to the texts itself.
 * Taps go through one handler to a purchase, a video or the close. isShowReward links them: using
 * an offer clears it, and closing reads it to decide whether a full-screen video is shown.
 */
#include "menus/store/storePanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PopupAnim.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "engine/base/log.h"
#include "menus/store/rewardMessage.h"

ENG_REGISTER(storePanel);

void storePanel::reflect(eng::Reflect<storePanel>& r) {
    r.field("Root", &storePanel::Root);
    r.field("Tips6", &storePanel::Tips6);
    r.field("WatchVideo", &storePanel::WatchVideo);
    r.field("Close", &storePanel::Close);
    r.field("myGold", &storePanel::myGold);
    r.field("myTips", &storePanel::myTips);
    r.message("onClick", &storePanel::onClick);
}

void storePanel::awake() {
    if (eng::GameObject* root = Root.get()) PopupAnim::scaleIn(*root);
    changeGold();
    changeTips();
    auto handler = eng::owned(this, [this](eng::GameObject* node) { onClick(node); });
    eng::GameObject* tips6 = Tips6.get();
    NewEventInterface::AddOnEvent(tips6, handler, "ButtononClick");
    // Both the offer's node and its "btn" child are bound, and onClick treats them alike; without
    // the offer node, null is passed for both.
    NewEventInterface::AddOnEvent(tips6 ? tips6->findChild("btn") : nullptr, handler, "ButtononClick");
    NewEventInterface::AddOnEvent(WatchVideo.get(), handler, "ButtononClick");
    NewEventInterface::AddOnEvent(Close.get(), handler, "onClick");
    auto& gm = GameManager::GetInstance();
    // The handles are kept for onDestroy, which removes the two listeners again.
    goldListener_ = gm.AddEvent_gold(eng::owned(this, [this] { changeGold(); }));
    tipsListener_ = gm.AddEvent_tip(eng::owned(this, [this] { changeTips(); }));
}

void storePanel::onEnable() { AdvertisementManager::ShowBanner(); }
void storePanel::onDisable() { AdvertisementManager::HideBanner(); }

void storePanel::onDestroy() {
    GameManager* gm = GameManager::instance.get();
    // With the game manager already gone there is nothing left to unregister from.
    if (!gm) return;
    gm->DeleEvent_gold(goldListener_);
    gm->DeleEvent_tip(tipsListener_);
}

void storePanel::changeGold() {
    if (myGold) myGold->setText(std::to_string(GameManager::GetInstance().getGoldCount()));
}

void storePanel::changeTips() {
    if (myTips) myTips->setText(std::to_string(GameManager::GetInstance().getTipsCount()));
}

void storePanel::onClick(eng::GameObject* tr) {
    if (!tr || closing_) return;
    audioManager::PlayEffect("music/btnCommon");
    eng::GameObject* tips6 = Tips6.get();
    if (tips6 && (tr == tips6 || tr == tips6->findChild("btn"))) return buyTips6();
    if (tr == WatchVideo.get()) {
        isShowReward = false;
        // The panel stays open, and there is no paid flag here: each reward pays on its own. The
        // callback uses no panel state, so it also works after closing.
        AdvertisementManager::ShowRewardVideo(eng::unowned([] { rewardMessage::payGold(GameManager::reward); }));
        return;
    }
    if (tr == Close.get()) close();
}

void storePanel::buyTips6() {
    isShowReward = false;
    auto& gm = GameManager::GetInstance();
    // useGolds decides whether the purchase goes ahead; on false only a message appears and no
    // tips are added.
    if (!gm.useGolds(kTips6Price)) {
        gm.showMessage(otherInfo::getInfo(26), otherInfo::getInfo(515));
        return;
    }
    gm.ChangeTipsCount(kTips6Count);
    gm.showMessage(otherInfo::getInfo(517), otherInfo::getInfo(522));
}

void storePanel::close() {
    // If no offer was used, closing shows a full-screen video. Otherwise this close goes without
    // one and the flag is set again for the next.
    if (isShowReward) {
        eng::Log::debug("进商城啥都不干，就想跑，没门!!!!");
        AdvertisementManager::ShowFullscreenVideo();
    } else {
        eng::Log::debug("点击了其他按钮,这回放过你");
        isShowReward = true;
    }
    closing_ = true;
    PopupAnim::scaleOutAndDestroy(gameObject(), Root.get(), PopupAnim::kOutTime);
}

// The price falls with size: 6 tips cost 5 gold each, 30 tips cost 4 each. Zero means the amount
// is not sold, which changeGoldToTip relies on.
int storePanel::tipPrice(int tip) {
    switch (tip) {
    case 6: return 30;
    case 13: return 60;
    case 30: return 120;
    default: return 0;
    }
}

void storePanel::changeGoldToTip(int tip) {
    const int price = tipPrice(tip);
    if (price == 0) {
        eng::Log::debug("商店没有这个提示数量: " + std::to_string(tip));
        return;
    }
    auto& gm = GameManager::GetInstance();
    // Gold equal to the price is enough: for 13 tips, 60 passes and 59 gets the message.
    if (gm.getGoldCount() < price) {
        // The callback captures nothing, so it can open the store whether or not this panel still
        // exists.
        gm.showMessageHaveCB(otherInfo::getInfo(26), otherInfo::getInfo(515), otherInfo::getInfo(523),
                             [] { GameManager::GetInstance().showStore(); });
        return;
    }
    // A negative change takes the price off: buying 13 tips passes -60. The test above keeps the
    // balance from going below zero.
    gm.setGoldCount(-price);
    gm.showMessage(otherInfo::getInfo(517), otherInfo::getInfo(518));
    gm.ChangeTipsCount(tip);
}
