#pragma once
#include <string>
#include <vector>

#include "scenes/items/putItemOpBase.h"
#include "scenes/items/itemOpsUtil.h"

// A put-item operation: the player selects an accepted item in the inventory bar and taps the
// operation's "click" area; the item shows in its slot under "itemRoot" (optionally flying there
// first), the put is saved, the item is usually consumed, and when every slot is filled the
// operation completes. The variants below change the guards, the flight and what is consumed.
class putItem_op : public putItemOpBase {
public:
    eng::Ref<eng::GameObject> click_btn;
    eng::Ref<eng::GameObject> itemRoot;
    eng::UiEvent<> clickEvent;
    bool putFlyAnim = false;
    bool animPut = false;
    eng::Ref<eng::GameObject> noNothingToPutOBJ;
    std::string putItem_itemKey;
    std::vector<std::string> useList;

    static void reflect(eng::Reflect<putItem_op>& r);

    void start() override;
    void Click(eng::GameObject* tr);
    bool checkIsOk() const;
    virtual void op11(int id, eng::GameObject* tr1);
    void over(int id, eng::GameObject* obj);

protected:
    // What sets one variant apart from another.
    struct Rules {
        bool overGuard = true;    // taps do nothing once completed
        bool refuseRepeat = true; // an item already put is refused
        bool consume = true;      // the item is used up unless 不销毁道具
        bool restore = true;      // slots shown from the saved put states on the first frame
        bool warnOnStart = true;  // "请添加场景" on the first frame without a view to notify
        bool blockWhileFlying = false;
        itemOps::CopyStart copy = itemOps::CopyStart::IconWorld;
    };
    Rules rules;
    bool isShowing = false; // a flight copy is on its way

    virtual std::string stateName(const std::string& item) const { return item + putItem_itemKey; }
    virtual bool consumes(const std::string& item) const;
    bool accepted(const std::string& item) const;
    eng::GameObject* selected() const;
    void startFlight(eng::GameObject& sel, eng::GameObject* slot);
    void afterTimer(float seconds, void (putItem_op::*fn)(int, eng::GameObject*), eng::GameObject* obj = nullptr);
    void completeAfterShown(double popDelay);

    // Designer fields of the family, for the variants' own tables.
    template <class T>
    static void reflectFields(eng::Reflect<T>& r, bool withItemKey);
};

// Puts the same item again and again, never consumes it, and completes on every put that finds
// all slots filled.
class putItem_op_cel : public putItem_op {
public:
    putItem_op_cel();
    static void reflect(eng::Reflect<putItem_op_cel>& r) { r.base<putItem_op>(); }
};

// As putItem_op_cel, without restoring its slots from the save.
class not_putItem_op : public putItem_op {
public:
    not_putItem_op();
    static void reflect(eng::Reflect<not_putItem_op>& r) { r.base<putItem_op>(); }
};

// As not_putItem_op; in flight mode a tap while a copy is flying only plays the button sound.
class not_putItem_op_fix : public putItem_op {
public:
    using putItem_op::isShowing;
    not_putItem_op_fix();
    static void reflect(eng::Reflect<not_putItem_op_fix>& r) { r.base<putItem_op>(); }
};

template <class T>
void putItem_op::reflectFields(eng::Reflect<T>& r, bool withItemKey) {
    r.template base<putItemOpBase>();
    ENG_FIELD(r, putFlyAnim);
    ENG_FIELD(r, animPut);
    ENG_FIELD(r, noNothingToPutOBJ);
    ENG_FIELD(r, clickEvent);
    if (withItemKey) ENG_FIELD(r, putItem_itemKey);
}
