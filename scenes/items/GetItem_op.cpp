#include "scenes/items/GetItem_op.h"

#include "core/util/DesignerFault.h"
#include "core/input/NewEventInterface.h"
#include "core/store/SQLManager.h"
#include "engine/base/log.h"
#include "scenes/rooms/gameSceneManager.h"
#include "core/util/Util.h"
#include "scenes/items/itemOpsUtil.h"

using itemOps::shown;

ENG_REGISTER(GetItem_op);

void GetItem_op::reflect(eng::Reflect<GetItem_op>& r) {
    r.base<baseGuizi>();
    r.field("itemCount", &GetItem_op::itemCount);
    r.field("GetItemName1", &GetItem_op::GetItemName1);
    r.field("GetItemName2", &GetItem_op::GetItemName2);
    r.field("dontDestoryItemByLoad1", &GetItem_op::dontDestoryItemByLoad1);
    r.field("dontDestoryItemByLoad2", &GetItem_op::dontDestoryItemByLoad2);
    r.field("move", &GetItem_op::move);
    r.field("endPositing", &GetItem_op::endPositing);
    r.field("destoryItemName", &GetItem_op::destoryItemName);
    r.field("itemPathInscene", &GetItem_op::itemPathInscene);
    r.field("AotoGetItem1", &GetItem_op::AotoGetItem1);
    r.field("item1UseTimes", &GetItem_op::item1UseTimes);
    r.field("item2UseTimes", &GetItem_op::item2UseTimes);
    r.message("heid", &GetItem_op::heid);
}

std::string GetItem_op::takenKey(const std::string& itemName, int scene, int level) {
    return itemName + "_" + std::to_string(scene) + "_" + std::to_string(level);
}

void GetItem_op::start() {
    if (item1UseTimes == 0) item1UseTimes = 1;
    if (item2UseTimes == 0) item2UseTimes = 1;
    GetOBJ();
    eng::GameObject& self = gameObject();
    item1 = self.find("mask/item");
    showItemGet1 = self.findChild("itemGet");
    item2 = self.find("mask1/item");
    showItemGet2 = self.findChild("itemGet1");
    if (itemCount == 1) Util::SetActive(item2.get(), false);
    Util::SetActive(showItemGet1.get(), false);
    Util::SetActive(showItemGet2.get(), false);
    eng::Ref<GetItem_op> me(this);
    for (auto* item : {item1.get(), item2.get()})
        if (item)
            NewEventInterface::AddOnEvent(item, [me](eng::GameObject* tr) {
                if (me) me->Click(tr);
            }, "onClick");
    if (move)
        if (auto* drawer = self.find("move/1")) eng::Tweens::moveLocal(*drawer, endPositing, 0.5);
    auto& sql = SQLManager::GetInstance();
    if (!GetItemName1.empty())
        Util::SetActive(item1.get(), !sql.GetGetItemState(takenKey(GetItemName1, sceneInGame, LevelInGame), LevelInGame));
    if (!GetItemName2.empty())
        Util::SetActive(item2.get(), !sql.GetGetItemState(takenKey(GetItemName2, sceneInGame, LevelInGame), LevelInGame));
    if (AotoGetItem1 && shown(item1.get())) Click(item1.get());
}

void GetItem_op::Click(eng::GameObject* tr) {
    if (!tr) return;
    const bool first = tr == item1.get();
    if (!first && tr != item2.get()) return;
    const std::string& name = first ? GetItemName1 : GetItemName2;
    Util::SetActive(tr, false);
    if (auto* gsm = gameSceneManager::instance.get())
        gsm->getItem(first ? showItemGet1.get() : showItemGet2.get(), name,
                     first ? dontDestoryItemByLoad1 : dontDestoryItemByLoad2, first ? item1UseTimes : item2UseTimes);
    SQLManager::GetInstance().ChangeGetItemState(takenKey(name, sceneInGame, LevelInGame), LevelInGame, true);
    check(name);
}

void GetItem_op::check(const std::string& itemName) {
    if (!itemPathInscene.empty()) {
        eng::GameObject* call = CallObj.get();
        eng::GameObject* picture = call ? call->find(itemPathInscene + itemName) : nullptr;
        if (picture) {
            Util::SetActive(picture, false);
        } else {
            designerFault(*this, "请添加item物体--" + (call ? call->name() : std::string()) + "---" + itemPathInscene + itemName);
        }
    }
    if (shown(item1.get()) || shown(item2.get())) return;
    eng::GameObject* drawer = move ? gameObject().find("move/1") : nullptr;
    if (drawer) {
        eng::Ref<GetItem_op> me(this);
        eng::Tweens::moveLocal(*drawer, {0, 0, 0}, 0.5).onComplete([me] {
            if (me) me->heid();
        });
    } else {
        heid();
    }
    if (!destoryItemName.empty())
        if (auto* gsm = gameSceneManager::instance.get()) gsm->useItem(destoryItemName, true);
}

void GetItem_op::heid() {
    if (alive()) OtherCheck();
}

void GetItem_op::autoGetItem(int, eng::GameObject*) { Click(item1.get()); }
void GetItem_op::doHeid(int, eng::GameObject*) { heid(); }
