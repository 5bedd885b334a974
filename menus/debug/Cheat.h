#pragma once
#include "engine/object/game_object.h"

// Adds 1000 gold on its first frame (and runs the tip-change notification).
class Cheat : public eng::Component {
public:
    void start() override;
};
