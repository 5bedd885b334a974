/*
 * Provides the shared flow of the pick-up spots. A tap reaches the subclass's Click(), which calls
 * take(); that hides the node, hands the item to the room manager, stores the record and calls
 * check(). Once anyLeft() is false, check() slides the drawer back or calls
 * completeWithoutDrawer(), and heid() finishes the spot with OtherCheck().
 */
#include "scenes/items/pickUpSpot.h"

#include "core/input/NewEventInterface.h"
#include "core/store/SQLManager.h"
#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "scenes/rooms/gameSceneManager.h"

void pickUpSpot::reflect(eng::Reflect<pickUpSpot>& r) {
    r.base<baseGuizi>();
    r.field("itemCount", &pickUpSpot::itemCount);
    r.field("GetItemName1", &pickUpSpot::GetItemName1);
    r.field("GetItemName2", &pickUpSpot::GetItemName2);
    r.field("dontDestoryItemByLoad1", &pickUpSpot::dontDestoryItemByLoad1);
    r.field("dontDestoryItemByLoad2", &pickUpSpot::dontDestoryItemByLoad2);
    r.field("move", &pickUpSpot::move);
    r.field("endPositing", &pickUpSpot::endPositing);
    r.field("destoryItemName", &pickUpSpot::destoryItemName);
    r.field("itemPathInscene", &pickUpSpot::itemPathInscene);
    r.message("heid", &pickUpSpot::heid);
}

void pickUpSpot::findFirstItems() {
    eng::GameObject& self = gameObject();
    item1 = self.find("mask/item");
    showItemGet1 = self.findChild("itemGet");
    item2 = self.find("mask1/item");
    showItemGet2 = self.findChild("itemGet1");
}

void pickUpSpot::bindItems(std::initializer_list<eng::GameObject*> items) {
    for (auto* item : items)
        if (item)
            NewEventInterface::AddOnEvent(item, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
}

void pickUpSpot::openDrawer() {
    if (!move) return;
    if (auto* drawer = gameObject().find("move/1")) eng::Tweens::moveLocal(*drawer, endPositing, 0.5);
}

void pickUpSpot::take(eng::GameObject& item, eng::GameObject* icon, const std::string& name, bool keep, int uses,
                      const std::string& record) {
    // Hidden before check() runs, since the subclasses' anyLeft() reads activeSelf(); otherwise
    // the last item would still count as left.
    Util::SetActive(&item, false);
    if (auto* gsm = gameSceneManager::instance.get()) gsm->getItem(icon, name, keep, uses);
    SQLManager::GetInstance().ChangeGetItemState(record, LevelInGame, true);
    check(name);
}

void pickUpSpot::check(const std::string& itemName) {
    if (!itemPathInscene.empty()) {
        eng::GameObject* call = CallObj.get();
        // The room's own picture of the item is found by prefix plus name: "a/" and "key" look for
        // "a/key" under CallObj.
        if (eng::GameObject* picture = call ? call->find(itemPathInscene + itemName) : nullptr) {
            Util::SetActive(picture, false);
        } else {
            designerFault(*this,
                          "请添加item物体--" + (call ? call->name() : std::string()) + "---" + itemPathInscene + itemName);
        }
    }
    if (anyLeft()) return;
    if (eng::GameObject* drawer = move ? gameObject().find("move/1") : nullptr) {
        eng::Tweens::moveLocal(*drawer, {0, 0, 0}, 0.5).onComplete(eng::owned(this, [this] { heid(); }));
    } else {
        completeWithoutDrawer();
    }
    // Reached once no item is left, and does not wait for the drawer's slide to end.
    if (!destoryItemName.empty())
        if (auto* gsm = gameSceneManager::instance.get()) gsm->useItem(destoryItemName, true);
}

void pickUpSpot::heid() {
    // The slide and the timer end later than the tap, so the spot may be gone by then.
    if (alive()) OtherCheck();
}

void pickUpSpot::doHeid(int, eng::GameObject*) { heid(); }
