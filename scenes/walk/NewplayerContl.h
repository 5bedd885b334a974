#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/tween/tween.h"

// The joystick walk of a street: the backdrop `town` scrolls under the character, between the
// limits `RightMax` (right end, the smallest position) and `LiftMax` (left end, the largest), and
// the position is kept under `seaveDataKey`. Walking left raises the position.
class NewplayerContl : public eng::Component {
public:
    eng::Ref<eng::GameObject> liftBtn, rightBtn, runBtn, walkBtn;
    eng::Ref<eng::GameObject> town;
    eng::Ref<eng::GameObject> player;
    std::string seaveDataKey;
    float startPosX = 0;
    eng::Ref<eng::Animator> playerAni;
    int playerType = 1;
    eng::Tween dot, dot1;
    bool isRun = false;
    bool isMove = false;
    bool isLift = false;
    bool isInit = false;
    float LiftMax = 0;
    float RightMax = 0;

    static void reflect(eng::Reflect<NewplayerContl>& r);

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationQuit() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;

    // How often a walk that goes on is saved, in seconds.
    static constexpr float kSaveEvery = 2;

    static void addKey(const std::string& key);
    void initData();
    void onDown(eng::GameObject* node);
    void onUp(eng::GameObject* node);
    void Click(eng::GameObject*) {}
    void MoveOver();
    void StartMove(float value);
    void changeState(const std::string& name);
    float getTownPos() const;
    void setTownPos(float value);

protected:
    // Pushing against an end of the street; nothing here.
    virtual void showTip(float) {}
    void move();
    float townX() const;
    void setTownX(float x);
    bool unsaved_ = false;
    float sinceSave_ = 0;

private:
    void updatePlayerType();
    void walkStep();
    void flushPosition();
};

// The scene-4 street: its limits widen as the street room's barriers ("scene/btn_N") disappear,
// checked once a second; its ends talk or lead on to "scene23".
class scene4Playercontl : public NewplayerContl {
public:
    float time = 0;

    static void reflect(eng::Reflect<scene4Playercontl>& r);
    void awake() override;
    void update() override;

    bool isOK(const std::string& name) const;
    void changeCheck();

protected:
    void showTip(float limit) override;
};
