#pragma once
#include <vector>

#include "scenes/objects/baseGuizi.h"

// A slider lock: each tap moves one slider one position along its row (X or Y), bouncing at both
// ends; open once every slider stands at its target position.
class pic_UP_Down_move : public baseGuizi {
public:
    std::vector<eng::Ref<eng::GameObject>> item_btn; // the sliders
    std::vector<int> lockList;                       // each slider's position index
    std::vector<float> targetPos;                    // the positions' coordinates
    std::vector<int> ansList;                        // each slider's target index
    bool isX_Move = false;
    std::vector<bool> up; // false = towards higher indices
    bool isOpen = false;
    int levelCount = 0; // positions in a row

    static void reflect(eng::Reflect<pic_UP_Down_move>& r);

    void awake() override;
    void Click(eng::GameObject* slider);
    // Moves the slider to the position over 0.3 s, then tests the lock where this lock does.
    void changePassWord(eng::GameObject* slider, int index, bool sound);
    bool check() const;

protected:
    void bindSliders();
    // Opens the lock when every slider is on target and the prerequisites are done; once only.
    void tryOpen();
    virtual void testAfterMove() { tryOpen(); }
};

// The same with every slider starting at position 0, a reset button "reStartBtn" and an OK button
// "okBtn" that tests the lock.
class pic_UP_Down_move_s11_1 : public pic_UP_Down_move {
public:
    eng::Ref<eng::GameObject> reStartBtn;
    eng::Ref<eng::GameObject> okBtn;

    static void reflect(eng::Reflect<pic_UP_Down_move_s11_1>& r);

    void awake() override;
    void init();
    void Click1(eng::GameObject* button);

protected:
    void testAfterMove() override {}
};
