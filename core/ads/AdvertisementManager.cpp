/*
 * Passes start-up, banner hiding and readiness questions on to PXADManager, while showing a banner
 * and the automatic rewarded video are empty bodies.
 */
#include "core/ads/AdvertisementManager.h"

#include "core/state/GameManager.h"
#include "core/ads/PXADManager.h"
#include "engine/base/log.h"

void AdvertisementManager::InitSdk() { PXADManager::initAds(); }

void AdvertisementManager::ShowBanner() {}

void AdvertisementManager::HideBanner() { PXADManager::hideBannerAd(); }

void AdvertisementManager::ShowFullscreenVideo() { eng::Log::debug("Developer ShowFullscreenVideo: nothing to show"); }

bool AdvertisementManager::FullscreenVideoReady() { return PXADManager::hasInterstitialAdReady(); }

bool AdvertisementManager::RewardVideoReady() { return PXADManager::hasRewardADReady(); }

void AdvertisementManager::ShowRewardVideo(eng::Callback<void()> action) {
    // Asks for readiness itself, so callers need not check first; with nothing ready the action is
    // dropped without running.
    if (!PXADManager::hasRewardADReady()) return GameManager::GetInstance().showNoAdsPanel();
    PXADManager::showRewardAd([action = std::move(action)] { action(); });
}

void AdvertisementManager::ShowRewardVideoAuto(eng::Callback<void()>) {}
