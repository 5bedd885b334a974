/*
 * Runs a spot with one or two items on top of pickUpSpot. start() finds the nodes, hooks up the
 * taps and hides named items that the store already records as taken. Click() maps the tapped node
 * to its name, icon, keep flag and uses and hands them to take(). Reading and writing a record
 * both go through takenKey(), so the two forms cannot drift apart.
 */
#include "scenes/items/GetItem_op.h"

#include "core/store/SQLManager.h"
#include "core/util/Util.h"
#include "scenes/items/itemOpsUtil.h"

using itemOps::shown;

ENG_REGISTER(GetItem_op);

void GetItem_op::reflect(eng::Reflect<GetItem_op>& r) {
    r.base<pickUpSpot>();
    r.field("AotoGetItem1", &GetItem_op::AotoGetItem1);
    r.field("item1UseTimes", &GetItem_op::item1UseTimes);
    r.field("item2UseTimes", &GetItem_op::item2UseTimes);
}

// takenKey("key", 3, 2) gives "key_3_2".
std::string GetItem_op::takenKey(const std::string& itemName, int scene, int level) {
    return itemName + "_" + std::to_string(scene) + "_" + std::to_string(level);
}

void GetItem_op::start() {
    // 0 is treated as a count left unset and becomes one use.
    if (item1UseTimes == 0) item1UseTimes = 1;
    if (item2UseTimes == 0) item2UseTimes = 1;
    GetOBJ();
    findFirstItems();
    if (itemCount == 1) Util::SetActive(item2.get(), false);
    Util::SetActive(showItemGet1.get(), false);
    Util::SetActive(showItemGet2.get(), false);
    bindItems({item1.get(), item2.get()});
    openDrawer();
    auto& sql = SQLManager::GetInstance();
    if (!GetItemName1.empty())
        Util::SetActive(item1.get(), !sql.GetGetItemState(takenKey(GetItemName1, sceneInGame, LevelInGame), LevelInGame));
    if (!GetItemName2.empty())
        Util::SetActive(item2.get(), !sql.GetGetItemState(takenKey(GetItemName2, sceneInGame, LevelInGame), LevelInGame));
    // Runs after the records are applied, so a named item taken earlier is hidden by now and not
    // collected twice.
    if (AotoGetItem1 && shown(item1.get())) Click(item1.get());
}

void GetItem_op::Click(eng::GameObject* tr) {
    if (!tr) return;
    const bool first = tr == item1.get();
    if (!first && tr != item2.get()) return;
    const std::string& name = first ? GetItemName1 : GetItemName2;
    take(*tr, first ? showItemGet1.get() : showItemGet2.get(), name, first ? dontDestoryItemByLoad1 : dontDestoryItemByLoad2,
         first ? item1UseTimes : item2UseTimes, takenKey(name, sceneInGame, LevelInGame));
}

bool GetItem_op::anyLeft() const { return shown(item1.get()) || shown(item2.get()); }

void GetItem_op::autoGetItem(int, eng::GameObject*) { Click(item1.get()); }
