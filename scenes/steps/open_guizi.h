#pragma once
#include "scenes/objects/baseGuizi.h"

// A tap that opens something: its child "click" completes the step once the prerequisites are
// met; before that it shows the hint `noNothingToPutOBJ`, when there is one.
class open_guizi : public baseGuizi {
public:
    bool heidByClickBtn = false;
    bool isBtnClick = false;
    eng::Ref<eng::GameObject> noNothingToPutOBJ;
    eng::Ref<eng::GameObject> clickBtn;

    static void reflect(eng::Reflect<open_guizi>& r);

    void awake() override;
    void Click(eng::GameObject* node);
};
