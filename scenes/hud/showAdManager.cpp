/*
 * Alternates the HUD's mail button between hidden and shown, and turns counted game events into
 * ads or a video offer. awake arms the first timed call of videoBtnControl, and hideVideoBtn arms
 * each later one. The two event counters are independent of that timer and of each other.
 */
#include "scenes/hud/showAdManager.h"

#include "core/ads/AdvertisementManager.h"
#include "core/tutorial/GuideManager.h"
#include "engine/base/statics.h"
#include "engine/storage/prefs.h"
#include "scenes/hud/uiManager.h"
#include "scenes/seams/MenuSeams.h"

eng::Ref<showAdManager> showAdManager::Instance;

ENG_REGISTER(showAdManager);
ENG_ON_RESET([] { showAdManager::Instance.reset(); });

void showAdManager::reflect(eng::Reflect<showAdManager>& r) {
    r.field("updateTaskCount", &showAdManager::updateTaskCount);
    r.field("noActionTime", &showAdManager::noActionTime);
    r.field("showVideoBtnTime", &showAdManager::showVideoBtnTime);
    r.field("changeSceneCount", &showAdManager::changeSceneCount);
    r.message("videoBtnControl", &showAdManager::videoBtnControl);
    r.message("updateTaskShowInter", &showAdManager::updateTaskShowInter);
    r.message("noActionShowInterTimer", &showAdManager::noActionShowInterTimer);
}

void showAdManager::awake() {
    Instance = this;
    // The string must match the message name registered in reflect; cancelInvoke uses the same
    // one.
    invoke("videoBtnControl", showVideoBtnTime);
}

eng::GameObject* showAdManager::mailButton() {
    uiManager* hud = uiManager::instance.get();
    return hud ? hud->mailBtn.get() : nullptr;
}

void showAdManager::videoBtnControl() {
    eng::GameObject* mail = mailButton();
    if (!mail) return;
    if (mail->activeSelf()) return hideVideoBtn();
    cancelInvoke("videoBtnControl");
    // Showing arms no new timer, so the button then stays until hideVideoBtn or another call of
    // this method.
    if (GuideManager::Instance().IsPassGuideAuntGetFishingRodTalkFinish()) mail->setActive(true);
}

void showAdManager::hideVideoBtn() {
    eng::GameObject* mail = mailButton();
    if (!mail) return;
    // Drops a call still pending, so that the wait restarts in full: with 10 seconds left of 60,
    // the next call comes 60 seconds from now.
    cancelInvoke("videoBtnControl");
    mail->setActive(false);
    invoke("videoBtnControl", showVideoBtnTime);
}

void showAdManager::updateTaskShowInter() {
    // With the default of 5, four calls only count; the fifth shows the ad and starts again from
    // 0.
    if (++nowupdateTaskCount < updateTaskCount) return;
    nowupdateTaskCount = 0;
    AdvertisementManager::ShowFullscreenVideo();
}

void showAdManager::noActionShowInterTimer() { AdvertisementManager::ShowFullscreenVideo(); }

void showAdManager::changeSceneShowAdsTalk(eng::GameObject* panel) {
    if (++nowchangeSceneCount < changeSceneCount) return;
    // Leaves before the reset, so the count stays at or above the limit and the next room change
    // tries again at once. A missing preference reads as 0.
    if (panel && MenuSeams::hasVideoTalk(*panel) && eng::Prefs::getInt("AdsTalk" + panel->name(), 0) == 0) return;
    nowchangeSceneCount = 0;
    MenuSeams::showVideoTalk(kAdsTalkId);
}
