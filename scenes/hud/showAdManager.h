#pragma once
#include "engine/object/game_object.h"

// The level's free-reward pacing: hides the HUD's mail button for a while after each use, and
// counts task updates and room changes for full-screen ads and the video-offer talk.
class showAdManager : public eng::Component {
public:
    static constexpr int kAdsTalkId = 215;

    static eng::Ref<showAdManager> Instance;

    int updateTaskCount = 5;
    int nowupdateTaskCount = 0;
    int noActionTime = 40;
    float showVideoBtnTime = 60;
    int changeSceneCount = 7;
    int nowchangeSceneCount = 0;

    static void reflect(eng::Reflect<showAdManager>& r);

    void awake() override;
    // The timed call: hides a shown mail button for `showVideoBtnTime`, shows a hidden one.
    void videoBtnControl();
    // After a close or a reward of the mail popup: the button goes away for `showVideoBtnTime`
    // seconds from now, whatever it showed before.
    void hideVideoBtn();
    void updateTaskShowInter();
    void noActionShowInterTimer();
    void changeSceneShowAdsTalk(eng::GameObject* panel);

private:
    static eng::GameObject* mailButton();
};
