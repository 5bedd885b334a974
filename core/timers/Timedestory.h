#pragma once
#include "engine/object/game_object.h"

// Destroys its own object `time` seconds after its first frame, through the timer service.
class Timedestory : public eng::Component {
public:
    float time = 0;

    static void reflect(eng::Reflect<Timedestory>& r) { r.delayField("time", &Timedestory::time); }

    void start() override;
};
