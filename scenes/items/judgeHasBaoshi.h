#pragma once
#include <string>

#include "scenes/objects/baseGuizi.h"

// A gate that completes, each time it is enabled, only while the player holds an item; otherwise
// it shows its failure node and hides itself.
class judgeHasBaoshi : public baseGuizi {
public:
    eng::Ref<eng::GameObject> failTrans;
    std::string checkItemName;

    static void reflect(eng::Reflect<judgeHasBaoshi>& r);
    void onEnable() override;
};
