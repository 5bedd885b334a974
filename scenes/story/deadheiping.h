#pragma once
#include "engine/object/game_object.h"

// A black flash: on its first frame its first child's image fades in over two seconds and out
// over two more, then the object destroys itself.
class deadheiping : public eng::Component {
public:
    static constexpr double kFadeTime = 2.0;

    void start() override;
};
