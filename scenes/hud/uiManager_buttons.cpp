// The HUD's buttons, hint counters and the two button bars that slide away.
#include "core/util/Util.h"
#include "core/ads/AdvertisementManager.h"
#include "core/analytics/TDGManager.h"
#include "core/audio/audioManager.h"
#include "core/events/EventCenterManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "engine/base/log.h"
#include "engine/storage/prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "scenes/hud/uiManager.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/seams/MenuSeams.h"

namespace {
bool tutorialFinished() { return GuideManager::Instance().IsPassGuideAuntGetFishingRodTalkFinish(); }
// Both level numbers count as the home menu, where update() leaves the bars out.
bool onHomeMenu() { return GameManager::cur_level == 0 || GameManager::cur_level == 122; }
} // namespace

// Fills references that bindButtons() hooks up and Click() compares against, so it has to run
// before both. btn_task, vedio_btn, lookBtn, mailBtn, PJBtn, get100gold, beibao, openBeibao and
// huiquBtn are not looked up here and need their references from elsewhere before bindButtons()
// runs.
void uiManager::findButtons() {
    eng::GameObject& hud = gameObject();
    btn_help = hud.findChild("Button_help");
    btn_home = hud.find("mask/root/Button_home");
    btn_dianzan = hud.find("mask/root/Button_dianzan");
    btn_moreGame = hud.find("mask/root2/more_game");
    Gold = hud.find("mask/root/Button_Gold");
    addGoldRoot = hud.findChild("Button_Gold");
    setting_btn = hud.findChild("Button_setting");
    root = hud.find("mask/root");
    removeAD_btn = hud.find("mask/root/Button_removeAD");
    root2 = hud.find("mask/root2");
    voice_btn = hud.find("mask/root2/Button_voice");
    shouHui_btn = hud.find("mask/root/shouqi");
    chenjiu_btn = hud.find("mask/root2/chenjiu");
    btn_store = hud.findChild("storeBtn");
    btn_WheelSurf = hud.findChild("Button_WheelSurf");
    adBG = hud.findChild("adBG");
    storeBtn = btn_store;
    lookBuyPage = hud.findChild("Button_buyhelp");
}

void uiManager::bindButtons() {
    // The list copies the references as they are now, so a button assigned later gets no handler
    // from here. Order is irrelevant: all of them share Click(), which tells them apart by node.
    const eng::Ref<eng::GameObject> buttons[] = {btn_help,    btn_home,     btn_dianzan, btn_moreGame,  addGoldRoot,
                                                 setting_btn, removeAD_btn, voice_btn,   shouHui_btn,   chenjiu_btn,
                                                 btn_task,    btn_store,    vedio_btn,   btn_WheelSurf, lookBuyPage,
                                                 get100gold,  PJBtn,        mailBtn,     beibao,        openBeibao,
                                                 huiquBtn,    lookBtn};
    for (const auto& b : buttons)
        NewEventInterface::AddOnEvent(b.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }), "onClick");
}

// Starts the hide countdown, fills the counters and subscribes to the tip, buy-page and guide-hand
// events. Needs findButtons() first, since level 0 hides nodes through those references.
void uiManager::initButtons() {
    isShowSetting = true;
    showTime = kShowTimeStart;
    auto& gm = GameManager::GetInstance();
    if (eng::GameObject* gold = gameObject().find("Button_Gold/Text"))
        if (auto* t = gold->getComponent<eng::Text>()) t->setText(std::to_string(gm.getGoldCount()));
    if (GameManager::cur_level == 0) {
        for (const auto& o : {setting_btn, root, root2, btn_help}) Util::SetActive(o.get(), false);
        if (eng::GameObject* v = gameObject().findChild("Button_vedio")) v->setActive(false);
    }
    // 300 is both the default and the value that leaves the node alone: nothing saved or 300 saved
    // changes nothing, while 120 saved at level 1 turns "time" on.
    if (GameManager::cur_level == 1 && eng::Prefs::getInt("g1_showDJS", 300) != 300)
        if (eng::GameObject* t = gameObject().findChild("time")) t->setActive(true);
    // The handles are kept because onDestroy() needs them to take these two listeners off the
    // manager again.
    tipsListener_ = gm.AddEvent_tip(eng::owned(this, [this] { upDataTipsShow(); }));
    buyPageListener_ = gm.AddEvent_buyPage(eng::owned(this, [this] { upDatabuyPageShow(); }));
    gm.setHaveOverPage();
    gm.SetbuyPageCount();
    // Written once directly, so the tip counter has a number before the first event arrives.
    upDataTipsShow();
    auto& bus = EventCenterManager::Instance();
    bus.RegisterEvent(EventName::NEW_LEFTHAND_SHOW, eng::owned(this, [this] { ShowLeftHand(); }));
    bus.RegisterEvent(EventName::NEW_LEFTHAND_HIDE, eng::owned(this, [this] { HideLeftHand(); }));
    bus.RegisterEvent(EventName::NEW_RIGHTHAND_SHOW, eng::owned(this, [this] { ShowRightHand(); }));
    bus.RegisterEvent(EventName::NEW_RIGHTHAND_HIDE, eng::owned(this, [this] { HideRightHand(); }));
}

void uiManager::start() {
    auto& gm = GameManager::GetInstance();
    gm.showMessageFirst();
    gm.ShowReward();
    // Until the tutorial talk is finished the gold, mail, settings and wheel buttons are hidden;
    // the event registered below brings them back within the same session.
    if (tutorialFinished()) ShowGoldIcon();
    else HideGoldIcon();
    EventCenterManager::Instance().RegisterEvent(EventName::Guide_Aunt_GetFishingRod_Talk,
                                                 eng::owned(this, [this] { ShowGoldIcon(); }));
}

void uiManager::onDestroy() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->DeleEvent_tip(tipsListener_);
    gm->DeleEvent_buyPage(buyPageListener_);
}

void uiManager::update() {
    // Once the bars are away isShowSetting is false and time stops adding up, so hideSetting() is
    // not started again every frame.
    if (onHomeMenu() || !isShowSetting) return;
    showTime += eng::Time::deltaTime();
    if (showTime >= kShowTimeLimit) hideSetting();
}

// Slides root out along X and root2 along Y; reached from the countdown and from a tap on
// shouHui_btn. showBtn() hangs on root's slide alone, so without root the settings button is not
// turned on here.
void uiManager::hideSetting() {
    // Cleared before the slides begin, or update() would go on counting while they run.
    isShowSetting = false;
    showTime = 0;
    if (eng::GameObject* bar = root.get())
        eng::Tweens::moveLocalX(*bar, kBarAwayX, kBarSlideTime).onComplete(eng::owned(this, [this] { showBtn(); }));
    if (eng::GameObject* bar = root2.get()) eng::Tweens::moveLocalY(*bar, kBar2AwayY, kBarSlideTime);
}

void uiManager::showBtn() {
    // Same condition as in start(): bars sliding away during the tutorial must not bring up the
    // settings button that HideGoldIcon() hid.
    if (tutorialFinished()) Util::SetActive(setting_btn.get(), true);
}

void uiManager::upDataTipsShow() {
    if (showTipsCount) showTipsCount->setText(std::to_string(GameManager::GetInstance().getTipsCount()));
}

void uiManager::upDatabuyPageShow() {
    if (showBuyPageCountText) showBuyPageCountText->setText(std::to_string(GameManager::GetInstance().getTipsCount()));
}

void uiManager::setGoldIcons(bool on) {
    for (const auto& o : {addGoldRoot, mailBtn, setting_btn, btn_WheelSurf}) Util::SetActive(o.get(), on);
}
void uiManager::ShowGoldIcon() { setGoldIcons(true); }
void uiManager::HideGoldIcon() { setGoldIcons(false); }
void uiManager::ShowLeftHand() { Util::SetActive(向左指.get(), true); }
void uiManager::HideLeftHand() { Util::SetActive(向左指.get(), false); }
void uiManager::ShowRightHand() { Util::SetActive(向右指.get(), true); }
void uiManager::HideRightHand() { Util::SetActive(向右指.get(), false); }

eng::GameObject* uiManager::openHere(const char* path) { return PanelManager::GetInstance().LoadOther(path, &gameObject()); }

// The callback captures nothing and is unowned, so it does not depend on the HUD still existing.
// It reads GameManager::reward when it runs, so the logged and the paid amount are the value at
// that time, not at the tap.
void uiManager::watchVideoForGold() {
    AdvertisementManager::ShowRewardVideo(eng::unowned([] {
        TDGManager::GetInstance().OnReward(GameManager::reward, "看视频奖励");
        MenuSeams::payVideoGold(GameManager::reward);
    }));
}

// Shared handler of the bound buttons: the first reference that matches the tapped node decides
// and ends the call. The click sound plays before the node is identified.
void uiManager::Click(eng::GameObject* node) {
    if (!node) return;
    audioManager::PlayEffect("music/btnCommon");
    auto is = [node](const eng::Ref<eng::GameObject>& b) { return b && b.get() == node; };
    auto& gm = GameManager::GetInstance();
    if (is(btn_help) || is(lookBuyPage)) return gm.reqHelp();
    if (is(btn_home)) return gm.goHome();
    if (is(btn_moreGame)) return gm.moGame();
    if (is(removeAD_btn) || is(btn_store)) return gm.showStore();
    if (is(beibao) || is(openBeibao) || is(huiquBtn)) return showInventory();
    if (is(addGoldRoot)) {
        // Tapping gold restarts the countdown, so the bars do not slide away right after the store
        // panel is opened.
        showTime = 0;
        openHere("Prefabs/public/storePanel");
        return;
    }
    if (is(voice_btn)) return void(openHere("Prefabs/public/voicePanel"));
    if (is(setting_btn)) return void(openHere("Prefabs/public/setingPanel"));
    if (is(vedio_btn)) return watchVideoForGold();
    if (is(shouHui_btn)) return hideSetting();
    if (is(lookBtn)) {
        auto* gsm = gameSceneManager::instance.get();
        if (eng::GameObject* sel = gsm ? gsm->GetSelectOBJ() : nullptr) showLookItem(sel->name());
        return;
    }
    if (is(chenjiu_btn)) return void(openHere("Prefabs/public/CJPanel"));
    if (is(btn_task)) {
        // Opening the tasks switches the button back from child "2" to child "1"; either child may
        // be missing.
        if (eng::GameObject* plain = btn_task->findChild("1")) plain->setActive(true);
        if (eng::GameObject* marked = btn_task->findChild("2")) marked->setActive(false);
        openHere("Prefabs/public/taskPanel");
        return;
    }
    // setGoldCount() takes a change, not a total, as payMoney's negative call shows: a balance of
    // 40 becomes 140.
    if (is(get100gold)) return gm.setGoldCount(100);
    if (is(PJBtn)) return gm.showPJPanel();
    if (is(mailBtn)) return gm.showMailPanel();
    if (is(btn_WheelSurf)) return gm.ShowWhellSurfPanel();
}
