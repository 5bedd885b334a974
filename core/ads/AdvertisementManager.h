#pragma once
#include "engine/object/callback.h"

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
    // ready, opens the no-video popup and does nothing else. An action made with eng::owned pays
    // nothing once its owner is gone; eng::unowned marks one that pays whatever was closed meanwhile.
    static void ShowRewardVideo(eng::Callback<void()> action);
    static void ShowRewardVideoAuto(eng::Callback<void()> action);
};
