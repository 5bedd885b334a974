#include "core/ads/PXADManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/services/services.h"

int PXADManager::InterstitialFailLoadCount = 0;
int PXADManager::InterstitialFailLoadMaxCount = 3;
int PXADManager::RewardFailLoadCount = 0;
int PXADManager::RewardFailLoadMaxCount = 3;
bool PXADManager::isLoadRewardAD = false;
bool PXADManager::isLoadNativeAD = false;
bool PXADManager::isShowBanner = false;
bool PXADManager::isShowNativeAD = false;
eng::Callback<void()> PXADManager::notiRewardResult;
std::shared_ptr<PXADManager::InterstitalCallback> PXADManager::callback;
std::shared_ptr<PXADManager::BannerCallback> PXADManager::bannerCallback;
std::shared_ptr<PXADManager::NativeCallbackListener> PXADManager::callbackListener;
std::shared_ptr<PXADManager::RewardCallbackListener> PXADManager::callbackRewardListener;
std::deque<PXADManager::RewardShow> PXADManager::rewardShows;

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

namespace {
// Log lines name the placement by its role: the ids are account values and stay out of logs.
constexpr const char* kInterName = "interstitial";
constexpr const char* kBannerName = "banner";
constexpr const char* kNativeName = "native";

eng::AdService& ads() { return eng::Services::ads(); }
void say(const std::string& line) { eng::Log::debug(line); }
const char* yesNo(bool b) { return b ? "True" : "False"; }
std::string codeMsg(const eng::AdError& e) { return "--code:" + e.code + "--msg:" + e.message; }

eng::AdPlacement interstitial() { return {eng::AdKind::Interstitial, PXADManager::getInterstitialID()}; }
eng::AdPlacement banner() { return {eng::AdKind::Banner, PXADManager::getBannerID()}; }
eng::AdPlacement reward() { return {eng::AdKind::Rewarded, PXADManager::getRewardID()}; }
eng::AdPlacement native() { return {eng::AdKind::Native, PXADManager::getNativeID()}; }
} // namespace

std::string PXADManager::getInterstitialID() { return eng::Services::settings().interstitialId; }
std::string PXADManager::getBannerID() { return eng::Services::settings().bannerId; }
std::string PXADManager::getRewardID() { return eng::Services::settings().rewardId; }
std::string PXADManager::getNativeID() { return eng::Services::settings().nativeId; }

void PXADManager::initAds() {
    const eng::Settings& s = eng::Services::settings();
    ads().loadPlugins();
    ads().setChannel(s.adChannel);
    ads().setCustomMap({{s.adCustomKey, s.adCustomValue}});
    ads().setDebugLog(false);
    ads().init(s.adAppId, s.adAppKey, std::make_shared<InitListener>());
    if (ads().isEuTraffic() && ads().consentLevel() == eng::AdConsent::Unknown) ads().showConsentDialog();
    loadBannerAd();
    loadInterstitialAd();
    loadRewardAD();
    loadNative();
}

// Banner.

void PXADManager::loadBannerAd() {
    if (!bannerCallback) {
        bannerCallback = std::make_shared<BannerCallback>();
        ads().setListener(banner(), bannerCallback);
    }
    ads().load(banner(), {{eng::kAdBannerWidth, std::to_string(kScreenWidth)},
                          {eng::kAdBannerHeight, std::to_string(kBannerHeight)}});
}

void PXADManager::showBannerAd(bool isTop) {
    hiddenNativeAd();
    if (isShowBanner) return ads().showBanner(banner(), std::nullopt);
    isShowBanner = true;
    ads().showBanner(banner(), isTop ? eng::BannerPosition::Top : eng::BannerPosition::Bottom);
}

void PXADManager::hideBannerAd() { ads().hide(banner()); }

// Interstitial.

void PXADManager::loadInterstitialAd() {
    if (getInterstitialID().empty()) return;
    if (!callback) {
        callback = std::make_shared<InterstitalCallback>();
        ads().setListener(interstitial(), callback);
    }
    ads().load(interstitial(), {});
}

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
    InterstitialFailLoadCount = 0;
    loadInterstitialAd();
    return false;
}

// Rewarded video.

void PXADManager::loadRewardAD() {
    if (getRewardID().empty() || isLoadRewardAD) return;
    isLoadRewardAD = true;
    cleanad();
    if (!callbackRewardListener) {
        callbackRewardListener = std::make_shared<RewardCallbackListener>();
        ads().setListener(reward(), callbackRewardListener);
        ads().setNetworkSettings(reward(), addsetting());
    }
    ads().setCustomData(reward(), {{"placement_custom_key", "placement_custom"}});
    ads().load(reward(), {});
}

void PXADManager::reloadRewardAD() {
    if (RewardFailLoadCount >= RewardFailLoadMaxCount) return;
    ++RewardFailLoadCount;
    loadRewardAD();
}

bool PXADManager::hasRewardADReady() {
    if (getRewardID().empty()) return false;
    const bool ready = ads().isReady(reward());
    say(std::string("Developer isReady video....") + yesNo(ready));
    return ready;
}

bool PXADManager::showRewardAd(eng::Callback<void()> notiReward) {
    if (getRewardID().empty()) return false;
    if (!hasRewardADReady()) {
        RewardFailLoadCount = 0;
        loadRewardAD();
        return false;
    }
    say("Developer show video....");
    notiRewardResult = notiReward;
    rewardShows.push_back({std::move(notiReward)});
    ads().show(reward(), {});
    return true;
}

namespace {
// A show is done once closed and either paid or closed without the reward.
void pruneRewardShows() {
    std::erase_if(PXADManager::rewardShows,
                  [](const PXADManager::RewardShow& s) { return s.closed && (s.paid || !s.closedRewarded); });
}
} // namespace

void PXADManager::notifiRewardResult() {
    auto due = std::find_if(rewardShows.begin(), rewardShows.end(),
                            [](const RewardShow& s) { return !s.paid && (!s.closed || s.closedRewarded); });
    if (due == rewardShows.end()) return say("Developer reward report with no show waiting; nothing paid");
    due->paid = true;
    auto action = due->action; // the action may start the next show
    pruneRewardShows();
    action(); // nothing once its owner is gone
}

void PXADManager::rewardShowClosed(bool rewarded) {
    auto open = std::find_if(rewardShows.begin(), rewardShows.end(), [](const RewardShow& s) { return !s.closed; });
    if (open == rewardShows.end()) return;
    open->closed = true;
    open->closedRewarded = rewarded;
    pruneRewardShows();
}

void PXADManager::cleanad() {
    say("Developer cleanad ....");
    ads().clearCached(reward());
}

eng::AdNetworkSettings PXADManager::addsetting() {
    using nlohmann::ordered_json;
    eng::AdNetworkSettings out;
    for (const char* n : {"2", "6", "5", "4", "3", "7", "9", "10", "11", "12"}) out.emplace_back(n, "{}");
    ordered_json n13;
    n13["orientation"] = 1;
    n13["isSoundEnable"] = true;
    n13["isBackButtonImmediatelyEnable"] = false;
    out.emplace_back("13", n13.dump());
    ordered_json n14;
    n14["enableConfirmationDialog"] = false;
    n14["enableResultsDialog"] = false;
    out.emplace_back("14", n14.dump());
    ordered_json n15;
    n15["requirePermission"] = true;
    n15["orientation"] = 1;
    n15["supportDeepLink"] = true;
    n15["rewardName"] = "金币";
    n15["rewardCount"] = 1;
    out.emplace_back("15", n15.dump());
    return out;
}

// Native ad.

void PXADManager::loadNative() {
    if (getNativeID().empty() || isLoadNativeAD) return;
    if (!callbackListener) {
        callbackListener = std::make_shared<NativeCallbackListener>();
        ads().setListener(native(), callbackListener);
    }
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
    if (!isShowNativeAD) return;
    ads().hide(native());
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
    hiddenNativeAd();
    isShowNativeAD = true;
    say("Developer show native....");
    const eng::NativeAdLayout layout = nativeLayout(isTop, kScreenWidth, kScreenHeight);
    say("Developer renderAdToScene--->");
    ads().showNative(native(), layout);
    return true;
}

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
    l.appIcon = box(0, 0, s, s, "#ffffff", "#000000", 34);
    l.mainImage = box(0, s, W, h - s, "#ffffff", "#000000", 17);
    l.title = box(s, 0, tw, th, "#ffffff", "#000000", 14);
    l.description = box(s, th, tw, th, "#ffffff", "#777777", 10);
    l.callToAction = box(s, 2 * th, tw, static_cast<int>(0.45 * s), "#ff21bcab", "#ffffff", 15);
    l.adLogo = box(W - 60, 0, 60, 30, "#ffffff", "#000000", 17);
    return l;
}

// Listeners.

void PXADManager::InitListener::onInitSuccess() { say("Developer Develop callback SDK initSuccess"); }
void PXADManager::InitListener::onInitFailed(const std::string& message) {
    say("Developer callback SDK initFail:" + message);
}

void PXADManager::RewardCallbackListener::onLoaded(const std::string&) {
    isLoadRewardAD = false;
    RewardFailLoadCount = 0;
    say("Developer onRewardedVideoAdLoaded------");
}
void PXADManager::RewardCallbackListener::onLoadFailed(const std::string&, const eng::AdError& e) {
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
    rewardShowClosed(false);
    RewardFailLoadCount = 0;
    loadRewardAD();
}
void PXADManager::RewardCallbackListener::onClosed(const std::string&, bool rewarded) {
    say(std::string("Developer onRewardedVideoAdPlayClosed------isReward:") + yesNo(rewarded));
    rewardShowClosed(rewarded);
    RewardFailLoadCount = 0;
    loadRewardAD();
}
void PXADManager::RewardCallbackListener::onClicked(const std::string&) {
    say("Developer onRewardVideoAdPlayClicked------");
}
void PXADManager::RewardCallbackListener::onRewarded(const std::string&) {
    say("Developer onReward------");
    notifiRewardResult();
}

void PXADManager::InterstitalCallback::onLoaded(const std::string&) {
    say(std::string("Developer callback onInterstitialAdLoad :") + kInterName);
    InterstitialFailLoadCount = 0;
}
void PXADManager::InterstitalCallback::onLoadFailed(const std::string&, const eng::AdError& e) {
    say(std::string("Developer callback onInterstitialAdLoadFail :") + kInterName + codeMsg(e));
    reloadInterstitialAd();
}
void PXADManager::InterstitalCallback::onShown(const std::string&) {
    say(std::string("Developer callback onInterstitialAdShow :") + kInterName);
}
void PXADManager::InterstitalCallback::onShowFailed(const std::string&, const eng::AdError& e) {
    say(std::string("Developer callback onInterstitialAdFailedToShow :") + kInterName + codeMsg(e));
    InterstitialFailLoadCount = 0;
    loadInterstitialAd();
}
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
    InterstitialFailLoadCount = 0;
    loadInterstitialAd();
    say(std::string("Developer callback onInterstitialAdFailedToPlayVideo :") + kInterName + codeMsg(e));
}

void PXADManager::BannerCallback::onLoaded(const std::string&) {
    say(std::string("Developer callback onAdLoad :") + kBannerName);
}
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
    isLoadNativeAD = false;
    say(std::string("Developer onAdLoaded------:") + kNativeName);
}
void PXADManager::NativeCallbackListener::onLoadFailed(const std::string&, const eng::AdError& e) {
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
void PXADManager::NativeCallbackListener::onVideoProgress(const std::string&, int) {
    say(std::string("Developer onAdVideoProgress------:") + kNativeName);
}
void PXADManager::NativeCallbackListener::onCloseButtonTapped(const std::string&) {
    say(std::string("Developer onAdCloseButtonClicked------:") + kNativeName);
}
