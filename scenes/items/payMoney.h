#pragma once
#include "scenes/objects/baseGuizi.h"

// A paid step: every time it is enabled it charges its price and completes, opening the success
// object; short of gold it shows the message box and its failure object and hides itself.
class payMoney : public baseGuizi {
public:
    int payCount = 0;
    eng::Ref<eng::GameObject> SuccessTr;
    eng::Ref<eng::GameObject> failTr;

    static void reflect(eng::Reflect<payMoney>& r);
    void onEnable() override;
};
