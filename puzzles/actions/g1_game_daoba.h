#pragma once
#include <vector>

#include "scenes/objects/baseGuizi.h"

// Targets shown one after another, each growing for a second: tap each before it has grown, or the
// game is failed for good. The last tap completes.
class g1_game_daoba : public baseGuizi {
public:
    static constexpr double kGrowTime = 1.0;
    static constexpr double kShrinkTime = 0.3;

    std::vector<eng::Ref<eng::GameObject>> btns;
    eng::Ref<eng::GameObject> FailTr; // shown on failure, optional
    int index = 0;
    bool isSuccess = false;
    bool isFail = false;

    static void reflect(eng::Reflect<g1_game_daoba>& r);

    void awake() override;
    void next();
    void Click(eng::GameObject* target);

private:
    void grown(eng::GameObject& target);
};
