#pragma once
#include <string>

#include "engine/object/game_object.h"

// Shows `successTR` once the room step "level,scene,index" of `条件` is done, `noTR` until then.
class tiaojiansele : public eng::Component {
public:
    std::string 条件;
    eng::Ref<eng::GameObject> successTR;
    eng::Ref<eng::GameObject> noTR;

    static void reflect(eng::Reflect<tiaojiansele>& r);
    void onEnable() override;
};
