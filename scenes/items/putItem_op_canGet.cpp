/*
 * Each button toggles the slot of its number: a shown slot gives its item back to the bar, a
 * hidden one takes the selected item. What is shown under itemRoot is the real state, and the
 * saved record is derived from it. Both directions end in checkIsOk, which rebuilds and saves that
 * record, but only put acts on its answer and completes. start shows the saved slots again through
 * restore before it binds the buttons.
 */
#include "scenes/items/putItem_op_canGet.h"

#include "core/util/DesignerFault.h"
#include "core/input/NewEventInterface.h"
#include "core/store/SQLManager.h"
#include "core/audio/audioManager.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "scenes/rooms/gameSceneManager.h"
#include "core/util/Util.h"
#include "scenes/items/itemOpsUtil.h"

using itemOps::shown;

ENG_REGISTER(putItem_op_canGet);

void putItem_op_canGet::reflect(eng::Reflect<putItem_op_canGet>& r) {
    r.base<putItemOpBase>();
    r.field("animPut", &putItem_op_canGet::animPut);
    r.field("saveCanGetPutOpIndex", &putItem_op_canGet::saveCanGetPutOpIndex);
    r.field("clickEvent", &putItem_op_canGet::clickEvent);
    r.message("Click", &putItem_op_canGet::Click);
}

// Buttons count from 1, so index 1 gives all[0] and index 5 gives all[4]; 0 or 6 gives null.
eng::Ref<eng::GameObject>* putItem_op_canGet::button(int index) {
    eng::Ref<eng::GameObject>* all[] = {&click_btn1, &click_btn2, &click_btn3, &click_btn4, &click_btn5};
    return index >= 1 && index <= 5 ? all[index - 1] : nullptr;
}

void putItem_op_canGet::start() {
    GetOBJ();
    setLevelInGame();
    itemRoot = gameObject().findChild("itemRoot");
    restore();
    itemCount = static_cast<int>(Util::Split(useItems).size());
    // A sixth name would make button(6) return null, which the loop below dereferences, so no
    // button is bound at all.
    if (itemCount > 5) return;
    for (int i = 1; i <= itemCount; ++i) {
        eng::GameObject* b = gameObject().find("btn/" + std::to_string(i));
        *button(i) = b;
        if (b) NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
    }
}

void putItem_op_canGet::restore() {
    const std::string record =
        SQLManager::GetInstance().GetPutItemState_canGet(saveCanGetPutOpIndex, LevelInGame, sceneInGame);
    eng::Log::debug(record);
    eng::GameObject* root = itemRoot.get();
    // "-1" is treated as having no record, which leaves the slots as the scene has them.
    if (!root || record == "-1") return;
    const auto fields = Util::Split(record);
    // A record whose field count differs from the slot count is ignored as a whole: "a,null"
    // restores nothing when there are three slots.
    if (static_cast<int>(fields.size()) != root->childCount()) return;
    for (int i = 0; i < root->childCount(); ++i) {
        if (fields[static_cast<size_t>(i)] == "null") continue;
        eng::GameObject* slot = root->child(i);
        // Both the slot and its item have to be activated, since takeBack and checkIsOk look for a
        // shown child inside a shown slot.
        Util::SetActive(slot, true);
        Util::SetActive(slot->findChild(fields[static_cast<size_t>(i)]), true);
    }
}

void putItem_op_canGet::Click(eng::GameObject* tr) {
    // Rejecting a null tr matters for the loop: buttons beyond itemCount are unset and would
    // compare equal to it.
    if (isOver || !tr) return;
    for (int i = 1; i <= 5; ++i)
        if (button(i)->get() == tr) return useItem(i);
}

void putItem_op_canGet::useItem(int itemRootIndex) {
    if (isCanNotOP) return;
    // Locks the holder for 0.3 seconds, so a quick second tap cannot take back the item that the
    // first one has just put.
    isCanNotOP = true;
    timerManager::GetInstance().addTimer(0.3f, eng::owned(this, [this](int, eng::GameObject*) { isCanNotOP = false; }));
    eng::GameObject* slot = itemRoot ? itemRoot->findChild(std::to_string(itemRootIndex)) : nullptr;
    if (!slot) {
        designerFault(*this, "no slot " + std::to_string(itemRootIndex) + " under itemRoot");
        return;
    }
    if (shown(slot)) return takeBack(*slot);
    put(*slot);
}

void putItem_op_canGet::takeBack(eng::GameObject& slot) {
    eng::GameObject* item = nullptr;
    for (int i = 0; i < slot.childCount() && !item; ++i)
        if (shown(slot.child(i))) item = slot.child(i);
    if (!item) {
        eng::Log::debug("拾取道具为空！！！");
        return;
    }
    if (auto* gsm = gameSceneManager::instance.get()) gsm->getItem(item, item->name(), true, 1);
    Util::SetActive(item, false);
    Util::SetActive(&slot, false);
    // Called to save the record with this slot now "null"; its answer is not used.
    checkIsOk();
}

void putItem_op_canGet::put(eng::GameObject& slot) {
    auto* gsm = gameSceneManager::instance.get();
    eng::GameObject* sel = gsm ? gsm->GetSelectOBJ() : nullptr;
    // The slot's number plays no part here: an accepted item may go into a wrong slot, and only
    // checkIsOk judges the order.
    if (!sel || useItems.find(sel->name()) == std::string::npos) {
        clickEvent.invoke();
        return;
    }
    if (!GetCanOp()) return cantOPEvent.invoke();
    const std::string name = sel->name();
    audioManager::PlayEffect("music/btnCommon");
    Util::SetActive(&slot, true);
    eng::GameObject* item = slot.findChild(name);
    if (!item) designerFault(*this, "slot " + slot.name() + " has no item \"" + name + "\"");
    Util::SetActive(item, true);
    if (animPut) itemOps::popIn(slot, 0.3);
    tellPut(name);
    // Has to follow both activations above, or the new item would be missing from the record.
    if (checkIsOk()) {
        if (animPut) {
            timerManager::GetInstance().addTimer(0.3f,
                                                 eng::owned(this, [this](int id, eng::GameObject* o) { over(id, o); }));
        } else {
            onOpen();
            isOver = true;
        }
    }
    if (!不销毁道具 && gsm) gsm->useItem(name, true);
}

// Takes the first shown child of each shown slot. With useItems "a,b,c" and slot 2 hidden the
// record is "a,null,c", which is saved but does not complete; "b,a,c" does not either, as the
// texts are compared whole.
bool putItem_op_canGet::checkIsOk() {
    std::string record;
    if (eng::GameObject* root = itemRoot.get())
        for (int i = 0; i < root->childCount(); ++i) {
            eng::GameObject* slot = root->child(i);
            std::string field = "null";
            if (shown(slot))
                for (int k = 0; k < slot->childCount(); ++k)
                    if (shown(slot->child(k))) {
                        field = slot->child(k)->name();
                        break;
                    }
            record += (i ? "," : "") + field;
        }
    eng::Log::debug(record + "------");
    setLevelInGame();
    SQLManager::GetInstance().ChangePutItemState_canGet(saveCanGetPutOpIndex, LevelInGame, sceneInGame, record);
    return record == useItems;
}

void putItem_op_canGet::over(int, eng::GameObject*) {
    onOpen();
    isOver = true;
}
