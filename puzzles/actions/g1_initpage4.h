#pragma once
#include <string>

#include "scenes/objects/baseGuizi.h"

// A page that shows "2" once the item was put (at its level and scene) and "1" until then, read
// each time it is shown.
class g1_initpage4 : public baseGuizi {
public:
    std::string useItemName;

    static void reflect(eng::Reflect<g1_initpage4>& r);

    void onEnable() override;
};
