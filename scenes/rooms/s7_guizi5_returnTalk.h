#pragma once
#include "engine/object/game_object.h"

// When it is hidden, shows the return hotspot "btn_10" of the live room "scene7".
class s7_guizi5_returnTalk : public eng::Component {
public:
    static void reflect(eng::Reflect<s7_guizi5_returnTalk>&) {}
    void onDisable() override;
};
