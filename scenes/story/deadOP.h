#pragma once
#include <string>

#include "scenes/objects/baseGuizi.h"

// A death step: the moment it is shown it leaves the revival talk pending, darkens the screen
// (the black screen picks the room to wake up in and reloads the level) and completes at once when
// its prerequisites hold.
class deadOP : public baseGuizi {
public:
    int toscreen = 0;         // room to continue in, 0 = unchanged
    int talkId = 0;           // talk over the black screen, 0 = none
    int deadToLiveTalkId = 0; // talk after the reload, 0 = none
    std::string pos_name;     // preference key of a walking position, "" = none
    float pos = 0;

    static void reflect(eng::Reflect<deadOP>& r);
    void onEnable() override;
};
