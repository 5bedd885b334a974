#pragma once
#include "engine/object/game_object.h"

// On the tap effect's template: lives one second (a tween of its z scale toward 1), then removes
// its object at once.
class clickEffect : public eng::Component {
public:
    static constexpr double kLifetime = 1.0;
    eng::Ref<clickEffect> cl;

    void start() override;
};
