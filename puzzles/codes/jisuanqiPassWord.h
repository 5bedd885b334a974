#pragma once
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "scenes/objects/baseGuizi.h"

// A keypad: keys forward "Click1" and append their names to the display "InputText"; once the entry
// is as long as the code it either opens the lock or is cleared, the display then saying so until
// the next key. "ReSetBtn" clears the entry.
class jisuanqiPassWord : public baseGuizi {
public:
    static constexpr int kWrongCodeText = 11000; // "Wrong code"

    std::string Answerstr;
    std::string nextNumb;
    int index = 0;
    std::string cur_numb;
    std::vector<std::string> st;
    eng::Ref<eng::Text> showText;
    eng::Ref<eng::GameObject> ReSetBtn;
    bool isOver = false;

    static void reflect(eng::Reflect<jisuanqiPassWord>& r);

    void awake() override;
    void onEnable() override;
    void init();
    void addNumb(const std::string& text);
    void Click1(eng::GameObject* key);
    void check();
    void Click(eng::GameObject* node);
};
