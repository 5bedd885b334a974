/*
 * Handles a spot with up to three items through the base's take() and its anyLeft() hook. start()
 * turns off the nodes beyond itemCount, then applies the stored records. Click() turns the tapped
 * node into an index from 0 to 2 and picks that item's settings by it. The same bare name serves
 * to read and to write a record.
 */
#include "scenes/items/GetItem_op_more.h"

#include "core/store/SQLManager.h"
#include "core/timers/timerManager.h"
#include "core/util/Util.h"
#include "scenes/items/itemOpsUtil.h"

using itemOps::shown;

ENG_REGISTER(GetItem_op_more);

void GetItem_op_more::reflect(eng::Reflect<GetItem_op_more>& r) {
    r.base<pickUpSpot>();
    r.field("GetItemName3", &GetItem_op_more::GetItemName3);
    r.field("dontDestoryItemByLoad3", &GetItem_op_more::dontDestoryItemByLoad3);
}

void GetItem_op_more::start() {
    findFirstItems();
    item3 = gameObject().find("mask2/item");
    // Node names run one behind the fields: itemGet, itemGet1 and itemGet2 belong to items 1 to 3.
    showItemGet3 = gameObject().findChild("itemGet2");
    if (itemCount <= 2) Util::SetActive(item3.get(), false);
    if (itemCount <= 1) Util::SetActive(item2.get(), false);
    for (auto* icon : {showItemGet1.get(), showItemGet2.get(), showItemGet3.get()}) Util::SetActive(icon, false);
    bindItems({item1.get(), item2.get(), item3.get()});
    openDrawer();
    auto& sql = SQLManager::GetInstance();
    const std::string* names[] = {&GetItemName1, &GetItemName2, &GetItemName3};
    eng::GameObject* items[] = {item1.get(), item2.get(), item3.get()};
    // An item without a name has no record to ask for and keeps the state set above.
    for (int i = 0; i < 3; ++i)
        if (!names[i]->empty()) Util::SetActive(items[i], !sql.GetGetItemState(*names[i], LevelInGame));
}

int GetItem_op_more::indexOf(const eng::GameObject* tr) const {
    if (!tr) return -1;
    if (tr == item1.get()) return 0;
    if (tr == item2.get()) return 1;
    if (tr == item3.get()) return 2;
    return -1;
}

void GetItem_op_more::Click(eng::GameObject* tr) {
    const int i = indexOf(tr);
    if (i < 0) return;
    const std::string& name = i == 0 ? GetItemName1 : i == 1 ? GetItemName2 : GetItemName3;
    eng::GameObject* icon = i == 0 ? showItemGet1.get() : i == 1 ? showItemGet2.get() : showItemGet3.get();
    const bool keep = i == 0 ? dontDestoryItemByLoad1 : i == 1 ? dontDestoryItemByLoad2 : dontDestoryItemByLoad3;
    take(*tr, icon, name, keep, 1, name);
}

bool GetItem_op_more::anyLeft() const { return shown(item1.get()) || shown(item2.get()) || shown(item3.get()); }

void GetItem_op_more::completeWithoutDrawer() {
    // The delay ends in doHeid(), whose heid() checks alive() before completing.
    timerManager::GetInstance().addTimer(0.5f, eng::owned(this, [this](int id, eng::GameObject* obj) { doHeid(id, obj); }));
}
