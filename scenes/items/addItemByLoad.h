#pragma once
#include <string>

#include "engine/object/game_object.h"

// Appends slots to the inventory bar when built; the store's inventory is left as it is.
class addItemByLoad : public eng::Component {
public:
    std::string st1; // item names joined by ","

    static void reflect(eng::Reflect<addItemByLoad>& r);
    void start() override;
};
