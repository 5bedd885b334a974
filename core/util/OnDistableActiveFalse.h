#pragma once
#include "engine/object/game_object.h"

// Disabling this component hides its object.
class OnDistableActiveFalse : public eng::Component {
public:
    void onDisable() override { gameObject().setActive(false); }
};
