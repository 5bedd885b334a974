#pragma once
#include "engine/object/game_object.h"

// A container that keeps only its newest child: when a second child arrives, the one it last saw
// alone is removed (at the end of the frame).
class SceneOnlyOne : public eng::Component {
public:
    eng::Ref<eng::GameObject> old;

    void update() override;
};
