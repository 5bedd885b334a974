#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

// Tap-to-walk streets: a tap on the street collider slides the backdrop ("obj" beside this object)
// so the tapped point comes to the middle, and the character ("colider/player" on the backdrop)
// walks along; the destination is saved at once.
class playerContralBase : public eng::Component, public eng::MouseHandler {
public:
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> town;
    eng::Ref<eng::GameObject> player;
    eng::Ref<eng::GameObject> scene;
    float startPosX = 0;
    bool isMove = false;
    eng::Tween dot, dot1;

    float getTownPos() const;
    void setTownPos(float value) const;
    float getPlayerPos() const;
    void setPlayerPos(float value) const;
    // Where the character stands on the backdrop for a street position.
    float playerX(float streetPos) const;

protected:
    struct Street {
        const char* townKey;
        const char* playerKey;
        float start;
        bool leftEndRule;
    };
    explicit playerContralBase(Street s) : street_(s) { startPosX = s.start; }

    void setUp();
    // The walk to the tapped point at `speed` units a second; false when a panel stopped it.
    bool walkTo(float speed, eng::Ease playerEase);
    virtual void onWalkEnd() {}

private:
    Street street_;
};

// The first street: double taps run, and the character's animator follows the walk.
class playerContral : public playerContralBase {
public:
    float oneClick_to_twoClick_time = 0;
    bool isClick = false;
    eng::Ref<eng::Animator> playerAni;
    int playerType = 1;

    playerContral() : playerContralBase({"TownPos", "PlayerPos", -5095, true}) {}
    static void reflect(eng::Reflect<playerContral>&) {}
    void awake() override;
    void onEnable() override;
    void update() override;
    void onMouseUpAsButton() override;

protected:
    void onWalkEnd() override;
};

class playerContral2 : public playerContralBase {
public:
    playerContral2() : playerContralBase({"TownPos_2", "PlayerPos_2", -924, false}) {}
    static void reflect(eng::Reflect<playerContral2>&) {}
    void awake() override { setUp(); }
    void onMouseDown() override { walkTo(100, eng::Ease::OutQuad); }
};

// Re-reads its saved position every time it is shown.
class playerContral3 : public playerContralBase {
public:
    playerContral3() : playerContralBase({"TownPos_3", "PlayerPos_3", -3622, true}) {}
    static void reflect(eng::Reflect<playerContral3>&) {}
    void onEnable() override { setUp(); }
    void onMouseDown() override { walkTo(100, eng::Ease::OutQuad); }
};

class playerContral4 : public playerContralBase {
public:
    playerContral4() : playerContralBase({"TownPos_4", "PlayerPos_4", -924, false}) {}
    static void reflect(eng::Reflect<playerContral4>&) {}
    void awake() override { setUp(); }
    void onMouseDown() override { walkTo(100, eng::Ease::OutQuad); }
};

class playerContral5 : public playerContralBase {
public:
    playerContral5() : playerContralBase({"TownPos_5", "PlayerPos_5", -5095, true}) {}
    static void reflect(eng::Reflect<playerContral5>&) {}
    void awake() override { setUp(); }
    void onMouseDown() override { walkTo(100, eng::Ease::OutQuad); }
};
