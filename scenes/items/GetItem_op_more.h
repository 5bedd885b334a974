#pragma once
#include <string>

#include "scenes/objects/baseGuizi.h"

// A pick-up spot with up to three items, recorded as taken by bare item name (the form the room
// reads for loose items). Without the drawer move it completes 0.5 s after the last pick-up.
class GetItem_op_more : public baseGuizi {
public:
    eng::Ref<eng::GameObject> item1;
    eng::Ref<eng::GameObject> showItemGet1;
    eng::Ref<eng::GameObject> item2;
    eng::Ref<eng::GameObject> showItemGet2;
    eng::Ref<eng::GameObject> item3;
    eng::Ref<eng::GameObject> showItemGet3;
    int itemCount = 0;
    std::string GetItemName1;
    std::string GetItemName2;
    std::string GetItemName3;
    bool dontDestoryItemByLoad1 = false;
    bool dontDestoryItemByLoad2 = false;
    bool dontDestoryItemByLoad3 = false;
    bool move = false;
    eng::Vec3 endPositing{};
    std::string destoryItemName;
    std::string itemPathInscene;

    static void reflect(eng::Reflect<GetItem_op_more>& r);

    void start() override;
    void Click(eng::GameObject* tr);
    void check(const std::string& itemName);
    void heid();
    void doHeid(int id, eng::GameObject* obj);

private:
    int indexOf(const eng::GameObject* tr) const;
};
