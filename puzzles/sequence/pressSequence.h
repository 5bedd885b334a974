#pragma once
#include <string>
#include <vector>

#include "core/input/NewEventInterface.h"
#include "scenes/objects/baseGuizi.h"

// What the press-in-order puzzles share: parts named "0" .. "9" forward their taps as "Click1";
// each press is checked against the next digit of the answer. A miss, or the last digit, ends the
// run and the member resets its board (init); the last digit completes when the gate allows.
class pressSequence : public baseGuizi {
public:
    std::string Answerstr; // digits joined by ","
    std::string nextNumb;
    int index = 0; // position of the next expected digit
    std::vector<std::string> st;
    bool isOver = false;

    static void reflect(eng::Reflect<pressSequence>& r);

    void awake() override;
    void onEnable() override;

    void Click1(eng::GameObject* part);
    // True while the run goes on; false on a miss and after the last digit.
    bool check(const std::string& digit);
    // The board reset at the end of a run.
    virtual void init() { index = 0; }

    // The integer value of an answer element or part name; false when it is not a number.
    static bool numberOf(const std::string& text, int& out);

protected:
    // The member's own children, found on creation.
    virtual void findParts() {}
    // What a press shows; the part's name is a digit.
    virtual void showPress(eng::GameObject&) {}
    // Whether the tap sound comes before the show step.
    virtual bool soundFirst() const { return true; }
    // An extra condition on completing (besides the prerequisites).
    virtual bool mayComplete() const { return true; }
    virtual void afterComplete() {}
    // The reset when the view is enabled again and the puzzle is not solved.
    virtual void enableReset() { index = 0; }

    static void playTap();
    // Binds a restart control's "onClick" to a member handler.
    template <class T>
    void bindRestart(eng::GameObject* node, void (T::*handler)(eng::GameObject*));
};

// Parts turn to an angle in a short tween; shared by the dial members.
void turnTo(eng::GameObject* node, float degrees, double seconds);

template <class T>
void pressSequence::bindRestart(eng::GameObject* node, void (T::*handler)(eng::GameObject*)) {
    if (!node) return;
    T* self = static_cast<T*>(this);
    NewEventInterface::AddOnEvent(node, eng::owned(self, [self, handler](eng::GameObject* tr) { (self->*handler)(tr); }),
                                  "onClick");
}
