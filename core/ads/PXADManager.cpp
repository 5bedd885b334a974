// The ad manager's state, its start-up and the banner, interstitial and native placements.
#include "core/ads/PXADManager.h"

#include "core/ads/PXADManager_shared.h"
#include "engine/base/statics.h"

using namespace pxad;

// The fail counts bound the automatic retries. A reload raises its count until it meets the
// maximum of 3, and a successful load, a finished show or a show request that finds no ad ready
// sets it back to 0.
int PXADManager::InterstitialFailLoadCount = 0;
int PXADManager::InterstitialFailLoadMaxCount = 3;
int PXADManager::RewardFailLoadCount = 0;
int PXADManager::RewardFailLoadMaxCount = 3;
// True from the load request until the listener hears that it loaded or failed. While set, further
// load requests for that placement return at once, so two loads never overlap.
bool PXADManager::isLoadRewardAD = false;
bool PXADManager::isLoadNativeAD = false;
// Set by the first show and kept through hideBannerAd: it records that a position has been given,
// not that the banner is visible now.
bool PXADManager::isShowBanner = false;
bool PXADManager::isShowNativeAD = false;
eng::Callback<void()> PXADManager::notiRewardResult;
std::shared_ptr<PXADManager::InterstitalCallback> PXADManager::callback;
std::shared_ptr<PXADManager::BannerCallback> PXADManager::bannerCallback;
std::shared_ptr<PXADManager::NativeCallbackListener> PXADManager::callbackListener;
std::shared_ptr<PXADManager::RewardCallbackListener> PXADManager::callbackRewardListener;
std::deque<PXADManager::RewardShow> PXADManager::rewardShows;

// Puts back the initial values above, so a static added there needs a line here too. Dropping the
// listeners makes the next load of each placement create and register a new one.
ENG_ON_RESET([] {
    PXADManager::InterstitialFailLoadCount = 0;
    PXADManager::InterstitialFailLoadMaxCount = 3;
    PXADManager::RewardFailLoadCount = 0;
    PXADManager::RewardFailLoadMaxCount = 3;
    PXADManager::isLoadRewardAD = false;
    PXADManager::isLoadNativeAD = false;
    PXADManager::isShowBanner = false;
    PXADManager::isShowNativeAD = false;
    PXADManager::notiRewardResult = nullptr;
    PXADManager::rewardShows.clear();
    PXADManager::callback.reset();
    PXADManager::bannerCallback.reset();
    PXADManager::callbackListener.reset();
    PXADManager::callbackRewardListener.reset();
});

std::string PXADManager::getInterstitialID() { return eng::Services::settings().interstitialId; }
std::string PXADManager::getBannerID() { return eng::Services::settings().bannerId; }
std::string PXADManager::getRewardID() { return eng::Services::settings().rewardId; }
std::string PXADManager::getNativeID() { return eng::Services::settings().nativeId; }

// Channel, custom map and log switch are handed over before init. The four preloads follow
// directly, without waiting for InitListener to report.
void PXADManager::initAds() {
    const eng::Settings& s = eng::Services::settings();
    ads().loadPlugins();
    ads().setChannel(s.adChannel);
    ads().setCustomMap({{s.adCustomKey, s.adCustomValue}});
    ads().setDebugLog(false);
    ads().init(s.adAppId, s.adAppKey, std::make_shared<InitListener>());
    // The dialog is asked for only while the consent level is still unknown, so a choice already
    // made is not asked for again.
    if (ads().isEuTraffic() && ads().consentLevel() == eng::AdConsent::Unknown) ads().showConsentDialog();
    loadBannerAd();
    loadInterstitialAd();
    loadRewardAD();
    loadNative();
}

// Banner.

void PXADManager::loadBannerAd() {
    // The listener is created once and registered before the first load, so that no report of that
    // load can be missed. The other placements follow the same pattern.
    if (!bannerCallback) {
        bannerCallback = std::make_shared<BannerCallback>();
        ads().setListener(banner(), bannerCallback);
    }
    ads().load(banner(),
               {{eng::kAdBannerWidth, std::to_string(kScreenWidth)}, {eng::kAdBannerHeight, std::to_string(kBannerHeight)}});
}

void PXADManager::showBannerAd(bool isTop) {
    // Banner and native ad give way to each other: this call removes a native ad on screen, and
    // showNative hides the banner.
    hiddenNativeAd();
    // Later shows pass no position, so isTop has effect only on the first show.
    if (isShowBanner) return ads().showBanner(banner(), std::nullopt);
    isShowBanner = true;
    ads().showBanner(banner(), isTop ? eng::BannerPosition::Top : eng::BannerPosition::Bottom);
}

void PXADManager::hideBannerAd() { ads().hide(banner()); }

// Interstitial.

void PXADManager::loadInterstitialAd() {
    // An empty id switches the placement off: loads do nothing, and readiness checks and shows
    // answer false.
    if (getInterstitialID().empty()) return;
    if (!callback) {
        callback = std::make_shared<InterstitalCallback>();
        ads().setListener(interstitial(), callback);
    }
    ads().load(interstitial(), {});
}

// Called when a load fails. With a maximum of 3, the first three failures in a row raise the count
// to 1, 2 and 3 and load again; the fourth returns without loading, which ends the chain.
void PXADManager::reloadInterstitialAd() {
    if (InterstitialFailLoadCount >= InterstitialFailLoadMaxCount) return;
    ++InterstitialFailLoadCount;
    loadInterstitialAd();
}

bool PXADManager::hasInterstitialAdReady() {
    if (getInterstitialID().empty()) return false;
    return ads().isReady(interstitial());
}

bool PXADManager::showInterstitialAd() {
    if (getInterstitialID().empty()) return false;
    if (ads().isReady(interstitial())) {
        ads().show(interstitial(), {});
        return true;
    }
    // A show request that finds nothing ready restarts loading with a full set of retries, even
    // after an earlier chain gave up. The caller gets false and has to ask again later.
    InterstitialFailLoadCount = 0;
    loadInterstitialAd();
    return false;
}

// Native ad.

void PXADManager::loadNative() {
    if (getNativeID().empty() || isLoadNativeAD) return;
    if (!callbackListener) {
        callbackListener = std::make_shared<NativeCallbackListener>();
        ads().setListener(native(), callbackListener);
    }
    // Set before the load call, so a report that arrives during that call clears the flag last and
    // does not leave it stuck.
    isLoadNativeAD = true;
    ads().setLocalExtras(native(), {});
    ads().load(native(), {});
}

bool PXADManager::hasNativeAdReady() {
    if (getNativeID().empty()) return false;
    const bool ready = ads().isReady(native());
    say(std::string("Developer isAdReady native....:") + yesNo(ready));
    return ready;
}

void PXADManager::hiddenNativeAd() {
    if (getNativeID().empty()) return;
    say("Developer cleanView native....");
    // With no native ad on screen there is nothing to hide, and no new load is started either.
    if (!isShowNativeAD) return;
    ads().hide(native());
    // The next ad is requested as soon as this one leaves the screen, so that a later showNative
    // can find one ready.
    loadNative();
    isShowNativeAD = false;
}

bool PXADManager::showNative(bool isTop) {
    hideBannerAd();
    if (getNativeID().empty()) return false;
    if (!hasNativeAdReady()) {
        loadNative();
        return false;
    }
    // Takes down a native ad that is still showing. This has to precede setting the flag, because
    // hiddenNativeAd clears it.
    hiddenNativeAd();
    isShowNativeAD = true;
    say("Developer show native....");
    const eng::NativeAdLayout layout = nativeLayout(isTop, kScreenWidth, kScreenHeight);
    say("Developer renderAdToScene--->");
    ads().showNative(native(), layout);
    return true;
}

// On 1136 by 640, h is 230 (from 230.4), s is 46, tw is 1030 and th is 11 (from 11.5). The bottom
// panel starts at y = 640 - (64 + 230) = 346 and ends at 576, a tenth of the screen above the
// lower edge.
eng::NativeAdLayout PXADManager::nativeLayout(bool isTop, int W, int H) {
    // Integer casts of the products cut toward zero.
    const int h = static_cast<int>(0.36 * H);
    const int s = static_cast<int>(0.2 * h);
    const int tw = W - 60 - s;
    const int th = static_cast<int>(0.25 * s);
    auto box = [](int x, int y, int w, int hh, const char* bg, const char* fg, int size) {
        return eng::AdViewBox{x, y, w, hh, bg, fg, size};
    };
    eng::NativeAdLayout l;
    l.panel = box(0, isTop ? 0 : H - (static_cast<int>(0.1 * H) + h), W, h, "#ffffff", "#000000", 17);
    // From here on the boxes ignore isTop: only the panel moves, and its contents keep the same
    // coordinates in both positions.
    l.appIcon = box(0, 0, s, s, "#ffffff", "#000000", 34);
    l.mainImage = box(0, s, W, h - s, "#ffffff", "#000000", 17);
    l.title = box(s, 0, tw, th, "#ffffff", "#000000", 14);
    l.description = box(s, th, tw, th, "#ffffff", "#777777", 10);
    // Starts below title and description, at y = 22 in the example, and is 20 high (from 20.7), so
    // it ends at 42, above the main image at 46.
    l.callToAction = box(s, 2 * th, tw, static_cast<int>(0.45 * s), "#ff21bcab", "#ffffff", 15);
    // Fills the 60 pixels that tw leaves free: title and logo meet at x = 46 + 1030 = 1076.
    l.adLogo = box(W - 60, 0, 60, 30, "#ffffff", "#000000", 17);
    return l;
}
