#pragma once
#include "engine/object/game_object.h"

// The ad test screen: its buttons drive the ad manager directly. Nothing in the game opens it.
class TestAD : public eng::Component {
public:
    static void reflect(eng::Reflect<TestAD>& r) {
        r.message("showInterAD", &TestAD::showInterAD);
        r.message("showRewardAD", &TestAD::showRewardAD);
        r.message("showNativeAd", &TestAD::showNativeAd);
        r.message("showBannerAd", &TestAD::showBannerAd);
        r.message("gotoMainScenes", &TestAD::gotoMainScenes);
    }

    void awake() override;
    void showInterAD();
    void showRewardAD();
    void showNativeAd();
    void showBannerAd();
    void gotoMainScenes();
};
