#pragma once
#include <initializer_list>
#include <string>

#include "scenes/objects/baseGuizi.h"

// What the pick-up spots share: the optional drawer that slides open on the first frame and shut
// once the last item is taken, the picture of each item in the room hidden as it is taken, and the
// completion. A spot says which items it has and how a taken item is recorded.
class pickUpSpot : public baseGuizi {
public:
    eng::Ref<eng::GameObject> item1;
    eng::Ref<eng::GameObject> showItemGet1;
    eng::Ref<eng::GameObject> item2;
    eng::Ref<eng::GameObject> showItemGet2;
    int itemCount = 0;
    std::string GetItemName1;
    std::string GetItemName2;
    bool dontDestoryItemByLoad1 = false;
    bool dontDestoryItemByLoad2 = false;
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
    // The first two items ("mask/item", "mask1/item") and their flying icons ("itemGet", "itemGet1").
    void findFirstItems();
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
