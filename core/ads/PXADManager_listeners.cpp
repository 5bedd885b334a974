// The service's callbacks, one listener per placement.
#include "core/ads/PXADManager.h"

#include "core/ads/PXADManager_shared.h"

using namespace pxad;

// Both init results are only logged. No load depends on them, since initAds requests the preloads
// itself.
void PXADManager::InitListener::onInitSuccess() { say("Developer Develop callback SDK initSuccess"); }
void PXADManager::InitListener::onInitFailed(const std::string& message) {
    say("Developer callback SDK initFail:" + message);
}

// Clearing the flag lets loadRewardAD run again, and the zeroed count gives the next series of
// failures its full number of retries.
void PXADManager::RewardCallbackListener::onLoaded(const std::string&) {
    isLoadRewardAD = false;
    RewardFailLoadCount = 0;
    say("Developer onRewardedVideoAdLoaded------");
}
void PXADManager::RewardCallbackListener::onLoadFailed(const std::string&, const eng::AdError& e) {
    // Has to come before the reload: loadRewardAD returns at once while the flag is set, so the
    // retry would be counted but never started.
    isLoadRewardAD = false;
    reloadRewardAD();
    say("Developer onRewardedVideoAdLoadFail------:code" + e.code + "--message:" + e.message);
}
void PXADManager::RewardCallbackListener::onPlayStarted(const std::string&) {
    say("Developer onRewardedVideoAdPlayStart------");
}
void PXADManager::RewardCallbackListener::onPlayEnded(const std::string&) {
    say("Developer onRewardedVideoAdPlayEnd------");
}
void PXADManager::RewardCallbackListener::onPlayFailed(const std::string&, const eng::AdError& e) {
    say("Developer onRewardedVideoAdPlayFail------code:" + e.code + "---message:" + e.message);
    // Ends the oldest open show without a reward, which removes its entry, so a later reward
    // report cannot pay for a video that failed to play.
    rewardShowClosed(false);
    // Zeroed before the load, so the next ad starts with its full number of retries instead of
    // what the last one left over.
    RewardFailLoadCount = 0;
    loadRewardAD();
}
// Closing never pays by itself. If rewarded is true and the reward report has not come yet, the
// show's entry stays queued until onRewarded pays it; otherwise the entry is dropped here.
void PXADManager::RewardCallbackListener::onClosed(const std::string&, bool rewarded) {
    say(std::string("Developer onRewardedVideoAdPlayClosed------isReward:") + yesNo(rewarded));
    rewardShowClosed(rewarded);
    RewardFailLoadCount = 0;
    loadRewardAD();
}
void PXADManager::RewardCallbackListener::onClicked(const std::string&) {
    say("Developer onRewardVideoAdPlayClicked------");
}
// The one report that runs the caller's action. It may come before or after onClosed, as the show
// queue accepts both orders.
void PXADManager::RewardCallbackListener::onRewarded(const std::string&) {
    say("Developer onReward------");
    notifiRewardResult();
}

// Interstitials have no loading flag to clear, unlike the rewarded and native placements; only the
// retry count returns to 0.
void PXADManager::InterstitalCallback::onLoaded(const std::string&) {
    say(std::string("Developer callback onInterstitialAdLoad :") + kInterName);
    InterstitialFailLoadCount = 0;
}
void PXADManager::InterstitalCallback::onLoadFailed(const std::string&, const eng::AdError& e) {
    say(std::string("Developer callback onInterstitialAdLoadFail :") + kInterName + codeMsg(e));
    // Retries at once, without a delay, until the count reaches its maximum. After that, loading
    // resumes when showInterstitialAd finds no ad ready.
    reloadInterstitialAd();
}
void PXADManager::InterstitalCallback::onShown(const std::string&) {
    say(std::string("Developer callback onInterstitialAdShow :") + kInterName);
}
void PXADManager::InterstitalCallback::onShowFailed(const std::string&, const eng::AdError& e) {
    say(std::string("Developer callback onInterstitialAdFailedToShow :") + kInterName + codeMsg(e));
    // A failed show is followed by a new load with a full set of retries, just as a closed one is.
    InterstitialFailLoadCount = 0;
    loadInterstitialAd();
}
// The rewarded flag is ignored, since an interstitial has no action to pay. Closing is the moment
// when the next ad is preloaded.
void PXADManager::InterstitalCallback::onClosed(const std::string&, bool) {
    say(std::string("Developer callback onInterstitialAdClose :") + kInterName);
    InterstitialFailLoadCount = 0;
    loadInterstitialAd();
}
void PXADManager::InterstitalCallback::onClicked(const std::string&) {
    say(std::string("Developer callback onInterstitialAdClick :") + kInterName);
}
void PXADManager::InterstitalCallback::onPlayStarted(const std::string&) {
    say(std::string("Developer callback onInterstitialAdStartPlayingVideo :") + kInterName);
}
void PXADManager::InterstitalCallback::onPlayEnded(const std::string&) {
    say(std::string("Developer callback onInterstitialAdEndPlayingVideo :") + kInterName);
}
void PXADManager::InterstitalCallback::onPlayFailed(const std::string&, const eng::AdError& e) {
    // The same recovery as after a failed show: reset the count, then load the next ad.
    InterstitialFailLoadCount = 0;
    loadInterstitialAd();
    say(std::string("Developer callback onInterstitialAdFailedToPlayVideo :") + kInterName + codeMsg(e));
}

// Banner reports are logged and change none of the manager's state: this placement has neither a
// loading flag nor a retry count.
void PXADManager::BannerCallback::onLoaded(const std::string&) {
    say(std::string("Developer callback onAdLoad :") + kBannerName);
}
// No retry starts here; the manager requests a banner load only through loadBannerAd.
void PXADManager::BannerCallback::onLoadFailed(const std::string&, const eng::AdError& e) {
    say(std::string("Developer callback onAdLoadFail : : ") + kBannerName + codeMsg(e));
}
void PXADManager::BannerCallback::onShown(const std::string&) {
    say(std::string("Developer callback onAdImpress :") + kBannerName);
}
void PXADManager::BannerCallback::onClicked(const std::string&) {
    say(std::string("Developer callback onAdClick :") + kBannerName);
}
void PXADManager::BannerCallback::onRefreshed(const std::string&) {
    say(std::string("Developer callback onAdAutoRefresh :") + kBannerName);
}
// A failed refresh is logged only, and no load is requested in answer to it.
void PXADManager::BannerCallback::onRefreshFailed(const std::string&, const eng::AdError& e) {
    say(std::string("Developer callback onAdAutoRefreshFail : ") + kBannerName + codeMsg(e));
}
void PXADManager::BannerCallback::onClosed(const std::string&, bool) {
    say(std::string("Developer callback onAdClose :") + kBannerName);
}
void PXADManager::BannerCallback::onCloseButtonTapped(const std::string&) {
    say(std::string("Developer callback onAdCloseButtonTapped :") + kBannerName);
}

void PXADManager::NativeCallbackListener::onLoaded(const std::string&) {
    // From here loadNative accepts requests again. Readiness itself is not stored;
    // hasNativeAdReady asks the service each time.
    isLoadNativeAD = false;
    say(std::string("Developer onAdLoaded------:") + kNativeName);
}
void PXADManager::NativeCallbackListener::onLoadFailed(const std::string&, const eng::AdError& e) {
    // Cleared on failure too, or every later loadNative would return early. There is no automatic
    // retry: the next attempt comes from showNative finding nothing ready.
    isLoadNativeAD = false;
    say(std::string("Developer onAdLoadFail------:") + kNativeName + codeMsg(e));
}
void PXADManager::NativeCallbackListener::onShown(const std::string&) {
    say(std::string("Developer onAdImpressed------:") + kNativeName);
}
void PXADManager::NativeCallbackListener::onClicked(const std::string&) {
    say(std::string("Developer onAdClicked------:") + kNativeName);
}
void PXADManager::NativeCallbackListener::onPlayStarted(const std::string&) {
    say(std::string("Developer onAdVideoStart------:") + kNativeName);
}
void PXADManager::NativeCallbackListener::onPlayEnded(const std::string&) {
    say(std::string("Developer onAdVideoEnd------:") + kNativeName);
}
// Fires for progress steps of the video; the percentage is left out of the log line.
void PXADManager::NativeCallbackListener::onVideoProgress(const std::string&, int) {
    say(std::string("Developer onAdVideoProgress------:") + kNativeName);
}
void PXADManager::NativeCallbackListener::onCloseButtonTapped(const std::string&) {
    say(std::string("Developer onAdCloseButtonClicked------:") + kNativeName);
}
