/*
 * Places one item and then lets a tap finish the step. The tap that places it starts a flight and
 * a timer, and shown ends the flight by revealing the picture. The placement is saved when the
 * flight begins, and awake restores it from the store, so hasZhi does not depend on the flight
 * having been seen.
 */
#include "puzzles/actions/g1_fanshu.h"

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/store/SQLManager.h"
#include "core/timers/timerManager.h"
#include "core/util/Util.h"
#include "scenes/items/itemOpsUtil.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(g1_fanshu);

void g1_fanshu::reflect(eng::Reflect<g1_fanshu>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, clickBtn, "click");
    ENG_CHILD(r, itemRoot, "itemRoot");
    r.field("useItemName", &g1_fanshu::useItemName);
    r.field("put_Over_change_string", &g1_fanshu::put_Over_change_string);
    r.field("isBtnClick", &g1_fanshu::isBtnClick);
    r.message("over", &g1_fanshu::over);
}

void g1_fanshu::awake() {
    baseGuizi::awake(); // resolves LevelInGame and sceneInGame before the store is read
    if (auto* b = clickBtn.get())
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }),
                                      isBtnClick ? "ButtononClick" : "onClick");
    if (useItemName.empty()) return;
    if (!SQLManager::GetInstance().GetPutItemState(useItemName, LevelInGame, sceneInGame)) return;
    // An item placed earlier is shown right away, without a flight, and the next tap goes straight
    // to finishing.
    hasZhi = true;
    Util::SetActive(itemRoot ? itemRoot->findChild(useItemName) : nullptr, true);
}

void g1_fanshu::Click(eng::GameObject* node) {
    if (node && node == clickBtn.get()) useZhi();
}

// A tap either places the item or tries to finish, never both, so placing it takes one tap and
// finishing another. Once hasZhi is set, selecting the same item no longer places it.
void g1_fanshu::useZhi() {
    if (flying_) return;
    auto* gsm = gameSceneManager::instance.get();
    eng::GameObject* sel = gsm ? gsm->GetSelectOBJ() : nullptr;
    if (!hasZhi && sel && !useItemName.empty() && sel->name() == useItemName) return putItem(*sel);
    audioManager::PlayEffect("music/btnCommon");
    if (GetCanOp()) onOpen();
}

void g1_fanshu::putItem(eng::GameObject& selected) {
    const std::string name = selected.name();
    if (eng::GameObject* icon = itemOps::slotIcon(&selected); icon && clickBtn) {
        itemOps::flyCopy(*icon, itemOps::CopyStart::HudThenOwner, clickBtn->transform().localPosition(), &gameObject());
    } else {
        // A missing icon or target costs only the flight; the item is still placed, used up and
        // saved below.
        designerFault(*this, icon ? "no clickBtn for the item to fly to" : "the selected item has no icon \"daoju\" to fly");
    }
    // Blocks taps until shown runs; otherwise a second tap could place the item twice, as hasZhi
    // is still false.
    flying_ = true;
    timerManager::GetInstance().addTimer(kFlightTime,
                                         eng::owned(this, [this](int id, eng::GameObject* obj) { shown(id, obj); }));
    auto& sql = SQLManager::GetInstance();
    sql.ChangePutItemState(name, LevelInGame, sceneInGame, true);
    if (auto* gsm = gameSceneManager::instance.get()) gsm->useItem(name, true);
    if (put_Over_change_string.empty()) return;
    std::vector<int> v;
    // "2,1,4" marks index 4 of level 2, scene 1 as done. An empty string means there is no other
    // step to mark and was handled above.
    if (parseInts(*this, put_Over_change_string, v, "put_Over_change_string") && v.size() == 3) {
        sql.SaveOverGuiZi(v[0], v[1], v[2], 1);
    } else {
        designerFault(*this, "bad room step \"" + put_Over_change_string + "\"; expected level,scene,index");
    }
}

void g1_fanshu::shown(int, eng::GameObject*) {
    Util::SetActive(itemRoot ? itemRoot->findChild(useItemName) : nullptr, true);
    hasZhi = true;
    flying_ = false;
}

// Asks only for the prerequisites and does not look at hasZhi.
void g1_fanshu::over() {
    if (GetCanOp()) onOpen();
}
