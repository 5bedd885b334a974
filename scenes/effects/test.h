#pragma once
#include <vector>

#include "engine/object/game_object.h"

// A development aid: lays out ten copies of its child "pfb" under its child "pos", side by side,
// and, unless `hasActions`, sends each to the world origin half a second later.
class test : public eng::Component {
public:
    eng::Ref<eng::GameObject> startPos;
    eng::Ref<eng::GameObject> pfb;
    float weight = 0;
    bool hasActions = false;
    std::vector<eng::Ref<eng::GameObject>> folds;
    int chuPai = 0;

    static void reflect(eng::Reflect<test>& r);
    void awake() override;
};
