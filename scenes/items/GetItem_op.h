#pragma once
#include <string>

#include "scenes/items/pickUpSpot.h"

// A pick-up spot in a close-up: one or two items in a drawer or on a shelf. Each tapped item flies
// into the inventory bar and is recorded as taken (name + "_" + scene + "_" + level, the form the
// room reads for items in cabinets); when all are taken the spot completes.
class GetItem_op : public pickUpSpot {
public:
    bool AotoGetItem1 = false;
    int item1UseTimes = 0;
    int item2UseTimes = 0;

    static void reflect(eng::Reflect<GetItem_op>& r);

    void start() override;
    void Click(eng::GameObject* tr) override;
    void autoGetItem(int id, eng::GameObject* obj);

    // The record of an item taken from a spot at that room and level.
    static std::string takenKey(const std::string& itemName, int scene, int level);

protected:
    bool anyLeft() const override;
};
