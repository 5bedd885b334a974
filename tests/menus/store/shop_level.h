#pragma once
// The sample level entered past the tutorial, with what the shop tests look at: gold, tips, the
// shared message box and the rewarded videos of the fake ad service.
#include <gtest/gtest.h>

#include <string>

#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "core/tutorial/GuideManager.h"
#include "engine/services/fake_ad_service.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "tests/support/game_harness.h"

struct ShopLevel : GameHarness {
    static constexpr const char* kUi = "Canvas_ui/Root/";
    static constexpr const char* kHud = "Canvas_ui/Root/uiPanel/";
    static constexpr const char* kBox = "Canvas_ui/Root/messageBox(Clone)";

    explicit ShopLevel(int gold = 0, int tips = 0, eng::testing::HarnessOptions options = {}) : GameHarness(options) {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
        eng::Prefs::setInt("goldCount", gold);
        eng::Prefs::setInt("TipsCount", tips);
        enterLevel(1);
    }
    GameManager& gm() { return GameManager::GetInstance(); }
    int gold() { return gm().getGoldCount(); }
    int tips() { return gm().getTipsCount(); }
    std::string text(const std::string& path) { return get(path).getComponent<eng::Text>()->getText(); }
    bool alive(const std::string& path) { return find(path) != nullptr; }
    bool shown(const std::string& path) {
        auto* o = find(path);
        return o && o->activeInHierarchy();
    }
    bool boxShown() { return shown(kBox); }
    std::string boxTitle() { return text(std::string(kBox) + "/root/message1"); }
    std::string boxText() { return text(std::string(kBox) + "/root/message"); }
    void closeBox() {
        tap(std::string(kBox) + "/root/ok");
        advance(0.4);
    }
    static std::string row(int id) { return otherInfo::getInfo(id); }
    static std::string rewardId() { return eng::Services::settings().rewardId; }
    void setVideoReady(bool ready) { ads().setReady(rewardId(), ready); }
    // The video plays to its end: reward, then close (the next one loads on the next frame).
    void watchVideo() { watchRewardVideo(); }
};
