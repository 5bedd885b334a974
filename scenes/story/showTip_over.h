#pragma once
#include "engine/object/game_object.h"

// The game-over screen: the death count 1000 + "deadTimer", and after 4 seconds the home button.
class showTip_over : public eng::Component {
public:
    eng::Ref<eng::GameObject> gotohome;

    static void reflect(eng::Reflect<showTip_over>& r);
    void onEnable() override;
    void click(eng::GameObject* node);
};
