#pragma once
#include "scenes/objects/baseGuizi.h"

// A step that completes as soon as it is shown, once its prerequisites are met.
class OverScene : public baseGuizi {
public:
    static void reflect(eng::Reflect<OverScene>& r);

    void onEnable() override;
};
