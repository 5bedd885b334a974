#pragma once
#include <string>

#include "engine/object/game_object.h"

// Fixed texts in the device language (Chinese or English).
class langChange {
public:
    static std::string text1();
    static std::string PJToGetCoins();
    static std::string GetFreeGoldPJText();
};

// Shows the one of its children "cn", "jp", "en" that matches the device language: "cn" for
// Chinese, "jp" never, "en" whenever "cn" is missing or hidden.
class langue_change : public eng::Component {
public:
    void awake() override;
};
