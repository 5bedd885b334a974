/*
 * Declares a panel whose button presses arrive at Click and whose gold text is refreshed by
 * upDataGoldShow. Video rewards share paid_ with the panel, while closing_ belongs to the panel
 * alone.
 */
#pragma once
#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "menus/store/rewardMessage.h"

// The watch-a-video panel ("Prefabs/public/ADPanel"): gold for a video, or the store. Modal while
// it lives; pays once.
class adShowPanel : public eng::Component {
public:
    static eng::Ref<adShowPanel> instance;

    eng::Ref<eng::Text> myGold;
    eng::Ref<eng::GameObject> lookVedioBtn;
    eng::Ref<eng::GameObject> pjBtn;
    eng::Ref<eng::GameObject> storeBtn;
    eng::Ref<eng::GameObject> close;

    static void reflect(eng::Reflect<adShowPanel>& r);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void Click(eng::GameObject* tr);
    void upDataGoldShow();
    void closePanel();
    static void addGoldByLook(int amount);

    static std::string ADNotReady();
    static std::string TimesOut();
    static std::string VideoText1();
    static std::string VideoText2();

private:
    // Created anew with each panel, so every opening can pay once.
    rewardMessage::PaidFlag paid_ = rewardMessage::newPaidFlag();
    bool closing_ = false;
    // The id from AddEvent_gold, set in start and handed back in onDestroy.
    int goldListener_ = 0;
};
