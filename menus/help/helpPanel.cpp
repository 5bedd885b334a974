/*
 * Shows a level's walkthrough page by page and keeps the record of which pages are done. The
 * record lives in Prefs, one key per level and page: changeCurPage() writes it without needing an
 * open panel, and GetCurPage() reads it to choose the opening page. From there next() and last()
 * move the static cur_page and switch the buttons at both ends, while pageView does the drawing.
 * Separately, onEnable() measures the time since the previous opening and, if it was long enough,
 * close() ends with a full-screen ad.
 */
#include "menus/help/helpPanel.h"

#include <algorithm>

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/panels/PopupAnim.h"
#include "core/state/GameManager.h"
#include "core/texts/readTipData.h"
#include "core/util/VorlUtils.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "menus/help/pageView.h"
#include "menus/store/rewardMessage.h"

eng::Ref<helpPanel> helpPanel::instance;
int helpPanel::cur_page = 0;
int helpPanel::cur_level = 0;
// 0 means not worked out yet; initMaxPage() fills it on first use and leaves a non-zero value
// alone.
int helpPanel::maxPag = 0;
// Empty until the first opening of the run, so that opening has no interval to measure and cannot
// ask for an ad.
std::optional<double> helpPanel::lastOpenTime;
std::optional<double> helpPanel::nowOpenTime;

ENG_REGISTER(helpPanel);
ENG_ON_RESET([] {
    helpPanel::instance.reset();
    helpPanel::cur_page = 0;
    helpPanel::cur_level = 0;
    helpPanel::maxPag = 0;
    helpPanel::lastOpenTime.reset();
    helpPanel::nowOpenTime.reset();
});

void helpPanel::reflect(eng::Reflect<helpPanel>& r) {
    r.field("播放插屏广告超过间隔时间", &helpPanel::播放插屏广告超过间隔时间);
    r.field("root", &helpPanel::root);
    r.field("item1", &helpPanel::item1);
    r.field("jdRoot", &helpPanel::jdRoot);
    r.field("lastBtn", &helpPanel::lastBtn);
    r.field("next_btn", &helpPanel::next_btn);
    r.field("return_btn", &helpPanel::return_btn);
    r.field("storeBtn_tips", &helpPanel::storeBtn_tips);
    r.field("storeBtn_golds", &helpPanel::storeBtn_golds);
    r.field("watchVideoBtn", &helpPanel::watchVideoBtn);
    r.field("myGold", &helpPanel::myGold);
    r.field("myTips", &helpPanel::myTips);
    r.field("guide", &helpPanel::guide);
    r.field("startText", &helpPanel::startText);
    r.field("showText", &helpPanel::showText);
    // start() binds the buttons by the string "Click", so this name and that one have to stay the
    // same.
    r.message("Click", &helpPanel::Click);
}

std::string helpPanel::pageKey(int level, int page) {
    // Level 2, page 3 gives "PageOpOver2_3". The underscore keeps level 1 page 12 apart from level
    // 11 page 2. Changing the format would lose the progress already saved under the old keys.
    return "PageOpOver" + std::to_string(level) + "_" + std::to_string(page);
}

void helpPanel::initMaxPage() {
    if (maxPag != 0) return;
    auto& gm = GameManager::GetInstance();
    maxPag = gm.setHelpMaxPage(GameManager::cur_level);
    gm.setHaveOverPage();
}

bool helpPanel::changeCurPage(int page) {
    initMaxPage();
    auto& gm = GameManager::GetInstance();
    const int level = GameManager::cur_level;
    // Pages count from 1 and hasOverPage from 0, so page 1 is element 0. The size is tested as
    // well as HelpMaxPage because the next line indexes the vector unchecked.
    if (page < 1 || page > gm.HelpMaxPage || static_cast<size_t>(page) > gm.hasOverPage.size()) return false;
    gm.hasOverPage[static_cast<size_t>(page - 1)] = true;
    const std::string key = pageKey(level, page);
    eng::Log::debug(key);
    eng::Prefs::setInt(key, 1);
    eng::Prefs::setInt("new_showPage" + std::to_string(level), page);
    return true;
}

int helpPanel::GetCurPage() {
    initMaxPage();
    const int level = GameManager::cur_level;
    const int count = GameManager::GetInstance().HelpMaxPage;
    int page = 0;
    // Stops at the first gap, not after the last finished page: with 1, 2 and 4 done it gives 3.
    for (int p = 1; p <= count; ++p)
        if (eng::Prefs::getInt(pageKey(level, p), 0) == 0) {
            page = p;
            break;
        }
    eng::Log::debug("curpage" + std::to_string(page));
    return page;
}

void helpPanel::start() {
    instance = this;
    cur_page = GetCurPage();
    if (eng::GameObject* r = root.get()) PopupAnim::scaleIn(*r);
    if (eng::GameObject* info = gameObject().find("root/infoText")) pageInfoText = info->getComponent<eng::Text>();
    for (const auto& b : {return_btn, lastBtn, next_btn, storeBtn_tips, storeBtn_golds, watchVideoBtn})
        EventInterface::AddOnEvent(b.get(), &gameObject(), "Click", "onClick");
    cur_level = GameManager::cur_level;
    initMaxPage();
    pageView::setShown(guide.get(), VorlUtils::OnlyOnce("helpPanel_guide"));
    tipsListener_ = GameManager::GetInstance().AddEvent_tip(eng::owned(this, [this] { upDataGoldShow(); }));
    upDataGoldShow();
    // A cur_page of 0 or 1 hides "last" and shows "next". At 0 no page is drawn and startText
    // stands in its place, with "next" leading to page 1.
    const bool pastFirst = cur_page > 1;
    pageView::setShown(lastBtn.get(), pastFirst);
    pageView::setShown(next_btn.get(), !pastFirst || cur_page < maxPag);
    if (cur_page >= 1) {
        showPage(cur_page);
        pageView::setShown(startText.get(), false);
    } else {
        pageView::setShown(startText.get(), true);
    }
}

void helpPanel::onEnable() {
    const double now = eng::Time::realtimeSinceStartup();
    nowOpenTime = now;
    if (lastOpenTime) {
        const double interval = now - *lastOpenTime;
        eng::Log::debug("间隔时间：" + std::to_string(interval));
        // Measured from opening to opening, not from the last close. With the default of 70,
        // openings at 100 s and 175 s are 75 s apart and set the flag; exactly 70 s does not.
        if (interval > 播放插屏广告超过间隔时间) {
            eng::Log::debug("超过时间播放插屏广告");
            isShowInter = true;
        }
    }
    lastOpenTime = nowOpenTime;
    AdvertisementManager::ShowBanner();
}

void helpPanel::onDisable() { AdvertisementManager::HideBanner(); }

void helpPanel::onDestroy() {
    // Goes through the instance reference and tests it, so the listener is removed only while
    // there still is a manager.
    if (GameManager* gm = GameManager::instance.get()) gm->DeleEvent_tip(tipsListener_);
}

bool helpPanel::showPage(int page) {
    initPage(cur_level, page);
    return true;
}

void helpPanel::initPage(int level, int page) {
    pageView::setShown(showText.get(), false);
    pageView::drawPage(jdRoot.get(), item1.get(), pageInfoText.get(), level, page, page, maxPag);
}

void helpPanel::upDataGoldShow() {
    auto& gm = GameManager::GetInstance();
    if (myGold) myGold->setText(std::to_string(gm.getGoldCount()));
    if (myTips) myTips->setText(std::to_string(gm.getTipsCount()));
}

void helpPanel::Click(eng::GameObject* tr) {
    if (!tr || closing_) return;
    audioManager::PlayEffect("music/btnCommon");
    if (tr == next_btn.get()) return next();
    if (tr == lastBtn.get()) return last();
    if (tr == storeBtn_tips.get() || tr == storeBtn_golds.get()) return GameManager::GetInstance().showStore();
    if (tr == watchVideoBtn.get()) {
        // The callback captures nothing from the panel, so the gold does not depend on the panel
        // still being open when the video ends.
        AdvertisementManager::ShowRewardVideo(eng::unowned([] { rewardMessage::payGold(GameManager::reward); }));
        return;
    }
    if (tr == return_btn.get()) close();
}

void helpPanel::next() {
    showPage(cur_page + 1);
    ++cur_page;
    if (cur_page > 1) pageView::setShown(lastBtn.get(), true);
    pageView::setShown(startText.get(), false);
    if (cur_page < maxPag) return;
    cur_page = maxPag;
    pageView::setShown(next_btn.get(), false);
}

void helpPanel::last() {
    // Stops at 1, so paging back never returns to the start text. Going from 2 to 1 redraws page
    // 1, then hides "last".
    cur_page = std::max(1, cur_page - 1);
    showPage(cur_page);
    pageView::setShown(next_btn.get(), true);
    pageView::setShown(startText.get(), false);
    if (cur_page > 1) return;
    pageView::setShown(lastBtn.get(), false);
}

void helpPanel::close() {
    // Set before the scale-out starts, so that Click() ignores further presses while the panel is
    // still visible.
    closing_ = true;
    PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), PopupAnim::kOutTime);
    if (!isShowInter) return;
    eng::Log::debug("关闭界面播放插屏");
    AdvertisementManager::ShowFullscreenVideo();
}
