#pragma once
#include "engine/object/game_object.h"

// Shows one of its children, picked at random, on its first frame.
class RandomShowChild : public eng::Component {
public:
    void start() override;
};
