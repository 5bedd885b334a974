#pragma once
#include <functional>

// The ad facade every screen calls. Banner, interstitial and automatic rewarded videos show
// nothing in this game; rewarded videos play on request and run the caller's reward action.
class AdvertisementManager {
public:
    // Start-up hook, once, after the first scene has loaded.
    static void InitSdk();
    static void ShowBanner();
    static void HideBanner();
    static void ShowFullscreenVideo();
    static bool FullscreenVideoReady();
    static bool RewardVideoReady();
    // Plays a rewarded video and runs `action` when the service grants the reward; with none
    // ready, opens the no-video popup and does nothing else.
    static void ShowRewardVideo(std::function<void()> action);
    static void ShowRewardVideoAuto(std::function<void()> action);
};
