#pragma once
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

// The store ("Prefabs/public/storePanel"): 6 tips for 30 gold, a video for gold, and the player's
// gold and tips, kept up to date while it is open.
class storePanel : public eng::Component {
public:
    static constexpr int kTips6Price = 30;
    static constexpr int kTips6Count = 6;

    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::GameObject> Tips6;
    eng::Ref<eng::GameObject> WatchVideo;
    eng::Ref<eng::GameObject> Close;
    eng::Ref<eng::Text> myGold;
    eng::Ref<eng::Text> myTips;
    bool isShowReward = true;

    static void reflect(eng::Reflect<storePanel>& r);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void changeGold();
    void changeTips();
    void onClick(eng::GameObject* tr);
    // Gold for tips at the store's prices (6, 13 or 30 tips); any other count does nothing.
    void changeGoldToTip(int tip);
    // The price of a tip count, or 0 when the store does not sell it.
    static int tipPrice(int tip);

private:
    void buyTips6();
    void close();

    int goldListener_ = 0;
    int tipsListener_ = 0;
    bool closing_ = false;
};
