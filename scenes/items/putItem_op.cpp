/*
 * A tap on click_btn drives the put: Click matches the selected bar item against useList, shows or
 * flies it into the itemRoot child of the same name, saves the put and completes once checkIsOk
 * finds the slots shown. Without a flight that decision falls inside Click; with one it falls in
 * op11, half a second later. start has to run first, since it fills useList, click_btn and
 * itemRoot. The variants registered here run the same code under other rules, so a change to Click
 * reaches them too.
 */
#include "scenes/items/putItem_op.h"

#include <algorithm>

#include "core/util/DesignerFault.h"
#include "core/input/NewEventInterface.h"
#include "core/store/SQLManager.h"
#include "core/audio/audioManager.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "scenes/rooms/gameSceneManager.h"

using itemOps::shown;

ENG_REGISTER(putItem_op);
ENG_REGISTER(putItem_op_cel);
ENG_REGISTER(not_putItem_op);
ENG_REGISTER(not_putItem_op_fix);

void putItem_op::reflect(eng::Reflect<putItem_op>& r) {
    reflectFields(r, true);
    r.message("Click", &putItem_op::Click);
}

putItem_op_cel::putItem_op_cel() {
    rules.overGuard = false;
    rules.refuseRepeat = false;
    rules.consume = false;
    rules.copy = itemOps::CopyStart::IconLocal;
}

not_putItem_op::not_putItem_op() {
    rules.overGuard = false;
    rules.refuseRepeat = false;
    rules.consume = false;
    rules.restore = false;
    rules.warnOnStart = false;
    rules.copy = itemOps::CopyStart::IconLocal;
}

not_putItem_op_fix::not_putItem_op_fix() {
    rules.overGuard = false;
    rules.refuseRepeat = false;
    rules.consume = false;
    rules.restore = false;
    rules.warnOnStart = false;
    rules.blockWhileFlying = true;
    rules.copy = itemOps::CopyStart::IconLocal;
}

void putItem_op::start() {
    GetOBJ();
    itemRoot = gameObject().findChild("itemRoot");
    click_btn = gameObject().findChild("click");
    if (auto* b = click_btn.get())
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
    useList = Util::Split(useItems);
    // Restoring shows slots but leaves isOver false and runs no completion; after a reload it is
    // refuseRepeat that turns away an item already put.
    if (rules.restore && itemRoot) {
        auto& sql = SQLManager::GetInstance();
        for (const auto& name : useList)
            if (!name.empty() && sql.GetPutItemState(stateName(name), LevelInGame, sceneInGame))
                Util::SetActive(itemRoot->findChild(name), true);
    }
    if (rules.warnOnStart && !CallObj) eng::Log::warning("请添加场景");
}

bool putItem_op::accepted(const std::string& item) const {
    return std::find(useList.begin(), useList.end(), item) != useList.end();
}

bool putItem_op::consumes(const std::string&) const { return rules.consume && !不销毁道具; }

eng::GameObject* putItem_op::selected() const {
    auto* gsm = gameSceneManager::instance.get();
    return gsm ? gsm->GetSelectOBJ() : nullptr;
}

// A missing itemRoot counts as not complete, while a root without children counts as complete
// because the loop finds nothing hidden.
bool putItem_op::checkIsOk() const {
    const eng::GameObject* root = itemRoot.get();
    if (!root) return false;
    for (int i = 0; i < root->childCount(); ++i)
        if (!root->child(i)->activeSelf()) return false;
    return true;
}

// The call through the member pointer is virtual, so passing &putItem_op::op11 reaches the
// override of a derived class.
void putItem_op::afterTimer(float seconds, void (putItem_op::*fn)(int, eng::GameObject*), eng::GameObject* obj) {
    timerManager::GetInstance().addTimer(seconds,
                                         eng::owned(this, [this, fn](int id, eng::GameObject* o) { (this->*fn)(id, o); }),
                                         eng::Ref<eng::GameObject>(obj));
}

void putItem_op::Click(eng::GameObject* tr) {
    if (rules.overGuard && isOver) return;
    eng::GameObject* sel = tr && tr == click_btn.get() ? selected() : nullptr;
    if (tr && tr == click_btn.get()) {
        if (!sel || !accepted(sel->name())) {
            clickEvent.invoke();
            Util::SetActive(noNothingToPutOBJ.get(), true);
            // Clearing sel skips the put below but still lets the tap reach the CallObj warning at
            // the end.
            sel = nullptr;
        }
    }
    if (sel) {
        const std::string name = sel->name();
        if (!GetCanOp()) return cantOPEvent.invoke();
        auto& sql = SQLManager::GetInstance();
        if (rules.refuseRepeat && sql.GetPutItemState(stateName(name), LevelInGame, sceneInGame)) return;
        audioManager::PlayEffect("music/btnCommon");
        // A tap stopped here has changed nothing yet: the put is told, saved and consumed further
        // down.
        if (rules.blockWhileFlying && putFlyAnim && isShowing) return;
        eng::GameObject* slot = itemRoot ? itemRoot->findChild(name) : nullptr;
        if (!slot) designerFault(*this, "no slot \"" + name + "\" under itemRoot");
        if (putFlyAnim) {
            startFlight(*sel, slot);
        } else {
            Util::SetActive(slot, true);
            if (animPut && slot) itemOps::popIn(*slot, 0.3);
        }
        // The put is told and saved at the tap, not on landing, so the record is already set while
        // the slot is still hidden.
        tellPut(name);
        sql.ChangePutItemState(stateName(name), LevelInGame, sceneInGame, true);
        // In flight mode the slot is not shown yet, so the check would come too early; op11 makes
        // it instead.
        if (!putFlyAnim && checkIsOk()) {
            if (animPut) {
                afterTimer(0.5f, &putItem_op::over);
            } else {
                onOpen();
                isOver = true;
            }
        }
        if (consumes(name))
            if (auto* gsm = gameSceneManager::instance.get()) gsm->useItem(name, true);
    }
    if (!CallObj && !CallObjName.empty()) eng::Log::warning("请添加场景");
}

void putItem_op::startFlight(eng::GameObject& sel, eng::GameObject* slot) {
    eng::GameObject* icon = itemOps::slotIcon(&sel);
    if (icon && click_btn) {
        isShowing = true;
        const eng::Vec3 at = click_btn->transform().localPosition();
        itemOps::flyCopy(*icon, rules.copy, at, &gameObject(), eng::owned(this, [this] { isShowing = false; }));
    } else {
        designerFault(*this,
                      icon ? "no click_btn for the item to fly to" : "the selected item has no icon \"daoju\" to fly");
    }
    // Set even when no copy could fly, so the slot still appears and completion is still checked.
    afterTimer(0.5f, &putItem_op::op11, slot);
}

// Call it after the slot has been activated, because checkIsOk reads the slots themselves: with
// three of four shown it returns without completing.
void putItem_op::completeAfterShown(double popDelay) {
    if (!checkIsOk()) return;
    if (animPut) {
        afterTimer(static_cast<float>(popDelay), &putItem_op::over);
    } else {
        onOpen();
        isOver = true;
    }
}

// A null slot skips the showing but still goes on to the completion check.
void putItem_op::op11(int, eng::GameObject* tr1) {
    if (tr1) {
        Util::SetActive(tr1, true);
        if (animPut) itemOps::popIn(*tr1, 0.3);
    }
    completeAfterShown(0.3);
}

void putItem_op::over(int, eng::GameObject*) {
    onOpen();
    isOver = true;
}
