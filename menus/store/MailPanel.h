#pragma once
#include "engine/object/game_object.h"
#include "menus/store/rewardMessage.h"

// The mail panel ("Prefabs/public/MailPanel"): a free tip for a video. Closing it, or the reward,
// hands the HUD's mail button to its pacing.
class MailPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> close_btn1;
    eng::Ref<eng::GameObject> videoBtn;

    static void reflect(eng::Reflect<MailPanel>& r);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onClick(eng::GameObject* obj);

private:
    static void paceMailButton();
    void closePanel();

    rewardMessage::PaidFlag paid_ = rewardMessage::newPaidFlag();
    bool closing_ = false;
};
