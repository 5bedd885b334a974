#pragma once
#include "engine/object/game_object.h"

// A marker placed on talking figures; it has no behaviour.
class avatarTalk : public eng::Component {
public:
    static void reflect(eng::Reflect<avatarTalk>&) {}
};
