#pragma once
#include "engine/object/game_object.h"

// Shows its child "Button" in a level exactly while a rewarded video is ready, tested once a second.
class showADMoveImage : public eng::Component {
public:
    float tick = 0;

    void start() override { tick = 0; }
    void update() override;
    void check();
};
