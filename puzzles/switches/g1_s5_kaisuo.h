#pragma once
#include <array>
#include <vector>

#include "engine/tween/tween.h"
#include "scenes/objects/baseGuizi.h"

// A lock picked pin by pin: "btn/shang" and "btn/xia" move the pick along five positions, "btn/ok"
// raises the pin under it. The pins must be raised in the answer's order; the first initIndex
// answers start raised. A wrong pin resets the lock; the last right one completes and resets it.
class g1_s5_kaisuo : public baseGuizi {
public:
    static constexpr float kRaisedY = 50.f;
    static constexpr float kLoweredY = 33.8f;

    eng::Ref<eng::GameObject> tiesi; // "tiegun", the pick
    std::array<float, 5> posList{-435, -380, -330, -275, -213};
    int curIndex = 0;                                    // the pick's position, 0 .. 4
    std::array<eng::Ref<eng::GameObject>, 5> suoxinList; // "suoxin/1" .. "suoxin/5"
    std::string Answerstr;
    std::vector<int> st;
    int initIndex = 2;
    int index = 0; // the next expected answer
    eng::Ref<eng::GameObject> btn_shang, btn_xia, btn_ok;

    static void reflect(eng::Reflect<g1_s5_kaisuo>& r);

    void awake() override;

    void Click(eng::GameObject* button);
    void init();
    void move_r();
    void move_L();
    void roate();
    void check(int pin);

private:
    bool tilting_ = false;
    eng::Tween pickMove_;
    void movePick();
    void setPinY(int pin, float y, double seconds);
    bool preRaised(int pin) const;
};
