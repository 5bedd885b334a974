#pragma once
#include <string>

#include "engine/object/game_object.h"

// Marks an item as taken in another level (bare name), so that level's rooms no longer show it.
class ChangeOtherItemState : public eng::Component {
public:
    std::string itemName;
    int GameId = 0;

    static void reflect(eng::Reflect<ChangeOtherItemState>& r);
    void start() override;
};
