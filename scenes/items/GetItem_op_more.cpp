#include "scenes/items/GetItem_op_more.h"

#include "core/util/DesignerFault.h"
#include "core/input/NewEventInterface.h"
#include "core/store/SQLManager.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "scenes/rooms/gameSceneManager.h"
#include "core/util/Util.h"
#include "scenes/items/itemOpsUtil.h"

using itemOps::shown;

ENG_REGISTER(GetItem_op_more);

void GetItem_op_more::reflect(eng::Reflect<GetItem_op_more>& r) {
    r.base<baseGuizi>();
    r.field("itemCount", &GetItem_op_more::itemCount);
    r.field("GetItemName1", &GetItem_op_more::GetItemName1);
    r.field("GetItemName2", &GetItem_op_more::GetItemName2);
    r.field("GetItemName3", &GetItem_op_more::GetItemName3);
    r.field("dontDestoryItemByLoad1", &GetItem_op_more::dontDestoryItemByLoad1);
    r.field("dontDestoryItemByLoad2", &GetItem_op_more::dontDestoryItemByLoad2);
    r.field("dontDestoryItemByLoad3", &GetItem_op_more::dontDestoryItemByLoad3);
    r.field("move", &GetItem_op_more::move);
    r.field("endPositing", &GetItem_op_more::endPositing);
    r.field("destoryItemName", &GetItem_op_more::destoryItemName);
    r.field("itemPathInscene", &GetItem_op_more::itemPathInscene);
    r.message("heid", &GetItem_op_more::heid);
}

void GetItem_op_more::start() {
    eng::GameObject& self = gameObject();
    item1 = self.find("mask/item");
    showItemGet1 = self.findChild("itemGet");
    item2 = self.find("mask1/item");
    showItemGet2 = self.findChild("itemGet1");
    item3 = self.find("mask2/item");
    showItemGet3 = self.findChild("itemGet2");
    if (itemCount <= 2) Util::SetActive(item3.get(), false);
    if (itemCount <= 1) Util::SetActive(item2.get(), false);
    for (auto* icon : {showItemGet1.get(), showItemGet2.get(), showItemGet3.get()}) Util::SetActive(icon, false);
    eng::Ref<GetItem_op_more> me(this);
    for (auto* item : {item1.get(), item2.get(), item3.get()})
        if (item)
            NewEventInterface::AddOnEvent(item, [me](eng::GameObject* tr) {
                if (me) me->Click(tr);
            }, "onClick");
    if (move)
        if (auto* drawer = self.find("move/1")) eng::Tweens::moveLocal(*drawer, endPositing, 0.5);
    auto& sql = SQLManager::GetInstance();
    const std::string* names[] = {&GetItemName1, &GetItemName2, &GetItemName3};
    eng::GameObject* items[] = {item1.get(), item2.get(), item3.get()};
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
    Util::SetActive(tr, false);
    if (auto* gsm = gameSceneManager::instance.get()) gsm->getItem(icon, name, keep, 1);
    SQLManager::GetInstance().ChangeGetItemState(name, LevelInGame, true);
    check(name);
}

void GetItem_op_more::check(const std::string& itemName) {
    if (!itemPathInscene.empty()) {
        eng::GameObject* call = CallObj.get();
        if (eng::GameObject* picture = call ? call->find(itemPathInscene + itemName) : nullptr) {
            Util::SetActive(picture, false);
        } else {
            designerFault(*this, "请添加item物体--" + itemPathInscene + itemName);
        }
    }
    if (shown(item1.get()) || shown(item2.get()) || shown(item3.get())) return;
    eng::Ref<GetItem_op_more> me(this);
    if (eng::GameObject* drawer = move ? gameObject().find("move/1") : nullptr) {
        eng::Tweens::moveLocal(*drawer, {0, 0, 0}, 0.5).onComplete([me] {
            if (me) me->heid();
        });
    } else {
        timerManager::GetInstance().addTimer(*this, 0.5f, [me](int id, eng::GameObject* obj) {
            if (me) me->doHeid(id, obj);
        });
    }
    if (!destoryItemName.empty())
        if (auto* gsm = gameSceneManager::instance.get()) gsm->useItem(destoryItemName, true);
}

void GetItem_op_more::heid() {
    if (alive()) OtherCheck();
}

void GetItem_op_more::doHeid(int, eng::GameObject*) { heid(); }
