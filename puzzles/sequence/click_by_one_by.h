#pragma once
#include <string>
#include <vector>

#include "puzzles/sequence/pressSequence.h"

// The plain member: a press shows nothing.
class click_by_one_by : public pressSequence {
public:
    static void reflect(eng::Reflect<click_by_one_by>& r) { r.base<pressSequence>(); }
};

// Lamps under "lightRoot" light one by one; all go out at the end of a run. Sends its analytics
// event once solved.
class click_by_one_by1 : public pressSequence {
public:
    bool isInit = false;
    eng::Ref<eng::GameObject> light;
    std::string EventName;
    std::vector<std::string> key;
    std::vector<std::string> value;

    static void reflect(eng::Reflect<click_by_one_by1>& r);
    void init() override;

protected:
    void findParts() override;
    void showPress(eng::GameObject& part) override;
    void afterComplete() override;
    void enableReset() override;
};

// A hand marks the pressed keys: "hand" and "hand/" + digit are shown and stay shown.
class click_by_one_by_g25 : public pressSequence {
public:
    eng::Ref<eng::GameObject> hand;

    static void reflect(eng::Reflect<click_by_one_by_g25>& r) { r.base<pressSequence>(); }

protected:
    void findParts() override { hand = gameObject().findChild("hand"); }
    void showPress(eng::GameObject& part) override;
};

// Keys sink and spring back.
class click_by_one_by_move : public pressSequence {
public:
    static void reflect(eng::Reflect<click_by_one_by_move>& r) { r.base<pressSequence>(); }

protected:
    bool soundFirst() const override { return false; }
    void showPress(eng::GameObject& part) override;
};
