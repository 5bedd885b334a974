/*
 * Starts the ad manager on awake and then turns button messages into shows. Their results are
 * dropped, and the rewarded show carries an empty action.
 */
#include "core/ads/TestAD.h"

#include "core/ads/PXADManager.h"
#include "engine/base/log.h"

ENG_REGISTER(TestAD);

void TestAD::awake() { PXADManager::initAds(); }
void TestAD::showInterAD() { PXADManager::showInterstitialAd(); }
void TestAD::showRewardAD() {
    PXADManager::showRewardAd([] {});
}
void TestAD::showNativeAd() { PXADManager::showNative(false); }
void TestAD::showBannerAd() { PXADManager::showBannerAd(false); }
void TestAD::gotoMainScenes() { eng::Log::debug("Developer gotoMainScenes"); }
