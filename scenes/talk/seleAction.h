#pragma once
#include "scenes/objects/baseGuizi.h"

// Asks its question on every enabling; the chosen option's object is shown by the completion
// routine and a non-zero option number raises the preference "valueKey" + number.
class seleAction : public baseGuizi {
public:
    int seleA_int = 0;
    int seleB_int = 0;
    int seleC_int = 0;
    int seleD_int = 0;
    int SeleID = 0;
    eng::Ref<eng::GameObject> seleA;
    eng::Ref<eng::GameObject> seleB;
    eng::Ref<eng::GameObject> seleC;
    eng::Ref<eng::GameObject> seleD;
    int seleNumb = 2;

    static void reflect(eng::Reflect<seleAction>& r);

    void onEnable() override;
    void openGuizi(int index);
};
