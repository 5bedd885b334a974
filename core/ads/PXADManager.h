#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/object/callback.h"
#include "engine/services/ad_service.h"

// The game's ad manager over the ad-mediation service: account settings and placements, one
// preload per placement, bounded load retries, shows, the service's callbacks and the hand-over
// of a granted reward to the caller's action. Static state for the whole run.
class PXADManager {
public:
    // The screen the banner and the native layout are measured on, in pixels.
    static constexpr int kScreenWidth = 1136;
    static constexpr int kScreenHeight = 640;
    static constexpr int kBannerHeight = 180;

    class InitListener;
    class InterstitalCallback;
    class BannerCallback;
    class NativeCallbackListener;
    class RewardCallbackListener;

    static int InterstitialFailLoadCount;
    static int InterstitialFailLoadMaxCount;
    static int RewardFailLoadCount;
    static int RewardFailLoadMaxCount;
    static bool isLoadRewardAD;
    static bool isLoadNativeAD;
    static bool isShowBanner;
    static bool isShowNativeAD;
    // Reward action of the latest rewarded show; kept until the next show.
    static eng::Callback<void()> notiRewardResult;
    // The rewarded shows whose reports are still due, oldest first. The service's reports name
    // no show, so each goes to the oldest show still waiting for that kind of report: every
    // watched video pays its own action once, however late its reports come.
    struct RewardShow {
        eng::Callback<void()> action;
        bool paid = false;
        bool closed = false;
        bool closedRewarded = false;
    };
    static std::deque<RewardShow> rewardShows;
    static std::shared_ptr<InterstitalCallback> callback;
    static std::shared_ptr<BannerCallback> bannerCallback;
    static std::shared_ptr<NativeCallbackListener> callbackListener;
    static std::shared_ptr<RewardCallbackListener> callbackRewardListener;

    // Placement ids and account values, from the settings.
    static std::string getInterstitialID();
    static std::string getBannerID();
    static std::string getRewardID();
    static std::string getNativeID();

    static void initAds();

    static void loadBannerAd();
    static void showBannerAd(bool isTop);
    static void hideBannerAd();

    static void loadInterstitialAd();
    static void reloadInterstitialAd();
    static bool showInterstitialAd();
    static bool hasInterstitialAdReady();

    static void loadRewardAD();
    static void reloadRewardAD();
    static bool showRewardAd(eng::Callback<void()> notiReward);
    static bool hasRewardADReady();
    static void notifiRewardResult();
    // The oldest open show ends (closed, with or without the reward, or failed to play).
    static void rewardShowClosed(bool rewarded);
    static void cleanad();
    static eng::AdNetworkSettings addsetting();

    static void loadNative();
    static bool showNative(bool isTop);
    static void hiddenNativeAd();
    static bool hasNativeAdReady();
    // The native ad's boxes on a screen of width by height pixels.
    static eng::NativeAdLayout nativeLayout(bool isTop, int width, int height);
};

class PXADManager::InitListener : public eng::AdInitListener {
public:
    void onInitSuccess() override;
    void onInitFailed(const std::string& message) override;
};

class PXADManager::InterstitalCallback : public eng::AdListener {
public:
    void onLoaded(const std::string& id) override;
    void onLoadFailed(const std::string& id, const eng::AdError& error) override;
    void onShown(const std::string& id) override;
    void onShowFailed(const std::string& id, const eng::AdError& error) override;
    void onClosed(const std::string& id, bool rewarded) override;
    void onClicked(const std::string& id) override;
    void onPlayStarted(const std::string& id) override;
    void onPlayEnded(const std::string& id) override;
    void onPlayFailed(const std::string& id, const eng::AdError& error) override;
};

class PXADManager::BannerCallback : public eng::AdListener {
public:
    void onLoaded(const std::string& id) override;
    void onLoadFailed(const std::string& id, const eng::AdError& error) override;
    void onShown(const std::string& id) override;
    void onClicked(const std::string& id) override;
    void onRefreshed(const std::string& id) override;
    void onRefreshFailed(const std::string& id, const eng::AdError& error) override;
    void onClosed(const std::string& id, bool rewarded) override;
    void onCloseButtonTapped(const std::string& id) override;
};

class PXADManager::NativeCallbackListener : public eng::AdListener {
public:
    void onLoaded(const std::string& id) override;
    void onLoadFailed(const std::string& id, const eng::AdError& error) override;
    void onShown(const std::string& id) override;
    void onClicked(const std::string& id) override;
    void onPlayStarted(const std::string& id) override;
    void onPlayEnded(const std::string& id) override;
    void onVideoProgress(const std::string& id, int percent) override;
    void onCloseButtonTapped(const std::string& id) override;
};

class PXADManager::RewardCallbackListener : public eng::AdListener {
public:
    void onLoaded(const std::string& id) override;
    void onLoadFailed(const std::string& id, const eng::AdError& error) override;
    void onPlayStarted(const std::string& id) override;
    void onPlayEnded(const std::string& id) override;
    void onPlayFailed(const std::string& id, const eng::AdError& error) override;
    void onClosed(const std::string& id, bool rewarded) override;
    void onClicked(const std::string& id) override;
    void onRewarded(const std::string& id) override;
};
