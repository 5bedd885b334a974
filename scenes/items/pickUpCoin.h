#pragma once
#include "engine/object/game_object.h"

// A coin lying in a room: tapped, it opens the found-coins reward; once that has paid it never shows
// again. Its flag is kept at level 1, room 1 and `saveIndex`, so the index numbers the coins of the game.
class pickUpCoin : public eng::Component {
public:
    int coinCount = 0;
    int getNum = 0;
    int saveIndex = 0;

    static void reflect(eng::Reflect<pickUpCoin>& r);
    void awake() override;
    void click(eng::GameObject* go);
};
