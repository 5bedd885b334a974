#pragma once
#include <string>
#include <vector>

#include "scenes/objects/baseGuizi.h"

// A light grid whose buttons each toggle their own lamp; solved when the lit lamps are exactly one
// of the two designer sets. The buttons forward "Click1" with themselves.
class change_color_g5 : public baseGuizi {
public:
    eng::Ref<eng::GameObject> LightRoot; // "dianLiangRoot"
    std::string Answerstr;
    std::string Answerstr1; // may be empty
    std::vector<std::string> st;
    std::vector<std::string> st1;
    bool isPass = false;

    static void reflect(eng::Reflect<change_color_g5>& r);

    void awake() override;

    void Click1(eng::GameObject* button);
    void changeState(const std::string& name);
    void check();
    bool isOK() const;
    bool isOK1() const;

private:
    bool litSetIs(const std::vector<std::string>& answer) const;
    void reportMissingLamps(const std::vector<std::string>& answer, const char* field) const;
};
