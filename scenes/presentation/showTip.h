#pragma once
#include "scenes/objects/baseGuizi.h"

// Shows a tip toast, then completes: at once for `showTime` 0, else `showTime` seconds later.
class showTip : public baseGuizi {
public:
    int tipID = 0;
    float showTime = 0;

    static void reflect(eng::Reflect<showTip>& r);
    void onEnable() override;
    void onDestroy() override;

private:
    int timeID = 0;
    void delayedOpen();
};
