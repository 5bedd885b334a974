#pragma once
#include <initializer_list>
#include <string>

#include "scenes/objects/baseGuizi.h"

// What the pick-up spots share: the optional drawer that slides open on the first frame and shut
// once the last item is taken, the picture of each item in the room hidden as it is taken, and the
// completion. A spot says which items it has and how a taken item is recorded.
class pickUpSpot : public baseGuizi {
public:
    int itemCount = 0;
    bool move = false;
    eng::Vec3 endPositing{};
    std::string destoryItemName;
    std::string itemPathInscene;

    static void reflect(eng::Reflect<pickUpSpot>& r);

    virtual void Click(eng::GameObject* tr) = 0;
    // After a pick-up: hides the item's picture in the room; once no item is left the drawer
    // shuts, the spot completes and destoryItemName is used up.
    void check(const std::string& itemName);
    void heid();
    void doHeid(int id, eng::GameObject* obj);

protected:
    // Each item sends its taps to Click.
    void bindItems(std::initializer_list<eng::GameObject*> items);
    void openDrawer();
    // Takes a shown item: it hides, its icon flies to the bar and the record is saved.
    void take(eng::GameObject& item, eng::GameObject* icon, const std::string& name, bool keep, int uses,
              const std::string& record);
    virtual bool anyLeft() const = 0;
    // Completion when there is no drawer to shut first.
    virtual void completeWithoutDrawer() { heid(); }
};
