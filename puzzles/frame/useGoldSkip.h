#pragma once
#include <string>
#include <vector>

#include "scenes/objects/baseGuizi.h"

// Completes another puzzle (or any operation) for a price in gold.
class useGoldSkip : public baseGuizi {
public:
    int cost = 0;
    eng::Ref<::baseGuizi> baseGuizi; // the operation whose completion routine the skip runs
    std::string EventName;
    std::vector<std::string> key;
    std::vector<std::string> value;

    static void reflect(eng::Reflect<useGoldSkip>& r);

    void awake() override;
    void Click(eng::GameObject* node);
};
