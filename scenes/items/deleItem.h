#pragma once
#include "engine/object/game_object.h"

// A text that fades out over 4 s once shown and then removes itself.
class deleItem : public eng::Component {
public:
    static void reflect(eng::Reflect<deleItem>&) {}
    void start() override;
};
