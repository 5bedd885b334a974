#pragma once
#include "scenes/objects/baseGuizi.h"

// Shows `openItem` while the preference flag "valueKey" + `theKey` (raised by a choice) is set.
class OpenHeidOBJ : public baseGuizi {
public:
    int theKey = 0;
    eng::Ref<eng::GameObject> openItem;

    static void reflect(eng::Reflect<OpenHeidOBJ>& r);

    void onEnable() override;
};
