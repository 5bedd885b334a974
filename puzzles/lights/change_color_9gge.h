#pragma once
#include <array>
#include <string>
#include <vector>

#include "scenes/objects/baseGuizi.h"

// A 3 by 3 light grid: a tap toggles the lamp and its up to four neighbours; solved when every
// lamp but the centre is lit.
class change_color_9gge : public baseGuizi {
public:
    std::array<eng::Ref<eng::GameObject>, 10> btn; // btn[1] .. btn[9], "btnRoot/1" .. "btnRoot/9"
    eng::Ref<eng::GameObject> LightRoot;           // "dianLiangRoot"
    eng::Ref<eng::GameObject> extinctRoot;         // "ximieRoot " (the name ends in a blank)
    bool isInit = false;
    bool isPass = false;
    std::string EventName;
    std::vector<std::string> key;
    std::vector<std::string> value;

    static void reflect(eng::Reflect<change_color_9gge>& r);

    void awake() override;
    void onEnable() override;

    void Click(eng::GameObject* button);
    // Closes the grid as a pop-up.
    void Click1(eng::Transform* node);
    void changeState(const std::string& name);
    void changeOther(int number);
    void check();

private:
    bool shownOnce_ = false;
    void allOff();
};
