#pragma once
#include <string>

#include "scenes/items/pickUpSpot.h"

// A pick-up spot with up to three items, recorded as taken by bare item name (the form the room
// reads for loose items). Without the drawer move it completes 0.5 s after the last pick-up.
class GetItem_op_more : public pickUpSpot {
public:
    eng::Ref<eng::GameObject> item3;
    eng::Ref<eng::GameObject> showItemGet3;
    std::string GetItemName3;
    bool dontDestoryItemByLoad3 = false;

    static void reflect(eng::Reflect<GetItem_op_more>& r);

    void start() override;
    void Click(eng::GameObject* tr) override;

protected:
    bool anyLeft() const override;
    void completeWithoutDrawer() override;

private:
    int indexOf(const eng::GameObject* tr) const;
};
