#pragma once
#include "engine/object/game_object.h"

// Placed in a scene: on its first frame it leads back to the home menu through the transit scene.
class toStartScene : public eng::Component {
public:
    void start() override;
};
