// The inventory bar: slots, icons, the flight of a picked item, selection and the look button.
#include "scenes/hud/uiManager.h"

#include <algorithm>

#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "core/store/SQLManager.h"
#include "core/util/ShowText.h"
#include "core/audio/audioManager.h"
#include "engine/base/log.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "scenes/rooms/gameSceneManager.h"

namespace {
// A slot's name is its state: this value marks it empty, anything else is the item it holds. No
// item may therefore be called "item".
constexpr const char* kEmptySlot = "item";
eng::World& world() { return eng::Engine::current().world(); }
gameSceneManager* scenes() { return gameSceneManager::instance.get(); }
void setChildShown(eng::GameObject& parent, const char* child, bool on) {
    if (auto* c = parent.findChild(child)) c->setActive(on);
}
} // namespace

// On level 2 the item "g1_rou1" gives "item2/g1_rou1".
std::string uiManager::iconPath(const std::string& itemName) {
    return "item" + std::to_string(GameManager::cur_level) + "/" + itemName;
}

bool uiManager::isShown(const eng::Ref<eng::GameObject>& view) {
    eng::GameObject* v = view.get();
    return v && v->activeSelf();
}

// Puts an item into a slot. If the icon is missing and no fallback is allowed, it returns before
// changing anything, so the slot keeps its name and listeners.
void uiManager::fillSlot(eng::GameObject& slot, const std::string& itemName, bool fallbackToDefault) {
    eng::GameObject* icon = slot.findChild("daoju");
    std::string sprite = iconPath(itemName);
    if (!eng::Sprites::get(sprite).found) {
        if (!fallbackToDefault) {
            eng::Log::debug(itemName + "没有找到资源");
            return;
        }
        designerFault(slot, "没有找到资源,已经加载默认图标，请检查！！！" + itemName);
        sprite = eng::Sprites::get("default").found ? "default" : "";
    }
    // The name is what selectItem passes on when the slot is tapped, and what deleItem searches
    // for in a long bar.
    slot.setName(itemName);
    if (auto* image = icon ? icon->getComponent<eng::Image>() : nullptr) image->setSprite(sprite);
    NewEventInterface::AddOnEvent(&slot, eng::owned(this, [this](eng::GameObject* tapped) { selectItem(tapped); }),
                                  "ButtononClick");
    if (icon) icon->setActive(true);
}

// Undoes fillSlot. The listeners have to go as well, because deleItem fills the same slots again
// and fillSlot adds a listener each time.
void uiManager::clearSlot(eng::GameObject& slot) {
    setChildShown(slot, "daoju", false);
    setChildShown(slot, "Image_jihuo", false);
    if (auto* b = slot.getComponent<eng::Button>()) {
        b->onClick.removeAllListeners();
        b->onClick.calls.clear();
    }
    slot.setName(kEmptySlot);
}

void uiManager::setBarHeight(float height) {
    eng::GameObject* c = itemRoot.get();
    if (!c) return;
    eng::Transform& t = c->transform();
    const float old = t.size().y;
    // The bar grows and shrinks at its bottom: the top edge stays where it is.
    eng::Vec3 p = t.localPosition();
    // The position is the bar's centre, so it moves by half the change: growing from 574 to 668
    // lowers it by 47, and the top edge stays 287 above the old centre.
    p.y -= (height - old) * 0.5f;
    t.setLocalPosition(p);
    t.setSize({t.size().x, height});
    layoutSlots();
}

void uiManager::layoutSlots() {
    eng::GameObject* c = itemRoot.get();
    if (!c) return;
    // Centre of the first slot, half a margin and half a pitch below the top edge. For a height of
    // 574 that is 287 - 5 - 47 = 235, and six slots run from 235 down to -235.
    const float top = c->transform().size().y * 0.5f - kBarMargin * 0.5f - kSlotPitch * 0.5f;
    for (int i = 0; i < c->childCount(); ++i) {
        eng::Transform& t = c->child(i)->transform();
        t.setLocalPosition({0, top - kSlotPitch * static_cast<float>(i), 0});
    }
}

// Appends an item to the bar. The first six use slots already in the container; from the seventh
// on, the template is cloned. itemCount is raised first, so the new item's index is itemCount - 1.
void uiManager::initAddItem(const std::string& itemName) {
    eng::GameObject* container = itemRoot.get();
    if (!container) {
        designerFault(*this, "uiManager: no slot container; " + itemName + " is not shown");
        return;
    }
    ++itemCount;
    itemListName.push_back(itemName);
    eng::GameObject* slot = nullptr;
    if (itemCount <= kSceneSlots) {
        slot = container->child(itemCount - 1);
    } else if (eng::GameObject* templ = itemClone.get()) {
        slot = eng::Resources::instantiate(*templ, container);
        if (slot) slot->setActive(true);
    }
    if (!slot) {
        designerFault(*this, "uiManager: no slot for " + itemName);
    } else {
        fillSlot(*slot, itemName, true);
    }
    // Up to six slots the bar keeps its fixed height of 574; seven items need 7 * 94 + 10 = 668.
    setBarHeight(container->childCount() < kSceneSlots + 1 ? kBarHeight
                                                           : static_cast<float>(itemCount) * kSlotPitch + kBarMargin);
}

// Spends one use of an item and removes it from the bar when that was the last. itemCount and
// itemListName must change together, since slot indexes and the bar's height are worked out from
// them.
void uiManager::deleItem(const std::string& itemName) {
    auto it = std::find(itemListName.begin(), itemListName.end(), itemName);
    if (it == itemListName.end()) {
        eng::Log::debug("没有该道具--" + itemName);
        return;
    }
    if (!SQLManager::GetInstance().UseItem(itemName)) return; // uses remain: the bar stays as it is
    --itemCount;
    itemListName.erase(it);
    eng::GameObject* container = itemRoot.get();
    if (!container) return heidLookItem();
    // A short bar keeps its slots and repacks them: spending the second of three items moves the
    // third into its place and leaves the last slot empty. A longer bar loses the slot itself.
    if (container->childCount() < kSceneSlots + 1) {
        for (int i = 0; i < container->childCount(); ++i) clearSlot(*container->child(i));
        const int n = std::min<int>(static_cast<int>(itemListName.size()), container->childCount());
        for (int i = 0; i < n; ++i) fillSlot(*container->child(i), itemListName[static_cast<size_t>(i)], true);
    } else if (eng::GameObject* slot = container->findChild(itemName)) {
        // The removal must be immediate, because the child count is read again just below.
        world().destroyImmediate(slot);
    }
    // Tested again since the removal may have taken the bar from seven slots to six. It then
    // returns to its resting height and y = 0, undoing the shifts made by setBarHeight.
    if (container->childCount() < kSceneSlots + 1) {
        const eng::Vec3 p = container->transform().localPosition();
        container->transform().setLocalPosition({p.x, 0, 0});
        container->transform().setSize({container->transform().size().x, kBarHeight});
        layoutSlots();
    } else {
        setBarHeight(static_cast<float>(itemCount) * kSlotPitch + kBarMargin);
    }
    heidLookItem();
    // The name label goes with the spent item, as the look button does.
    if (ShowText* label = ShowText::instance.get()) label->heidText();
}

// Records the item at once, then flies a copy to the HUD's centre and on into the bar.
// gameSceneManager's getItem is called when the flight lands, or straight away if there is nothing
// to fly.
void uiManager::GetItem(eng::GameObject* item, const std::string& itemName, bool, int useTimes) {
    SQLManager::GetInstance().AddItem(itemName, GameManager::cur_level, useTimes);
    auto* gsm = scenes();
    if (!item) {
        if (gsm) gsm->getItem(itemName);
        return;
    }
    eng::GameObject* clone = eng::Resources::instantiate(*item, item->parent());
    if (!clone) {
        if (gsm) gsm->getItem(itemName);
        return;
    }
    clone->transform().setPosition(item->transform().position());
    clone->transform().setRotationZ(item->transform().rotationZ());
    // The pose is copied before this, and the move starts after it, so that local zero means the
    // HUD's origin.
    clone->setParent(&gameObject(), true);
    clone->setActive(true);
    if (auto* image = clone->getComponent<eng::Image>()) image->setOutline(false);
    eng::Tweens::moveLocal(*clone, {0, 0, 0}, kFlightTime);
    eng::Ref<eng::GameObject> ref(clone);
    // The callback runs after this call has returned, so it needs its own copy of the name rather
    // than the reference.
    std::string name = itemName;
    eng::Tweens::scale(*clone, 2.f, kFlightTime).onComplete(eng::owned(this, [this, ref, name] { flyHome(ref, name); }));
}

// With the bar closed the copy flies to the bag button. With it open, y depends on itemCount: 0,
// 1, 2 and 3 give 200, 100, 0 and -100, and larger counts give -163.
eng::Vec3 uiManager::flightTarget() const {
    const eng::Vec3 bag = beibao ? beibao->transform().localPosition() : eng::Vec3{kBarShownX, 0, 0};
    if (!isShown(itemRootShow)) return bag;
    const float y = itemCount <= 3 ? 100.f - static_cast<float>(itemCount - 1) * 100.f : -163.f;
    return {bag.x, y, 0};
}

void uiManager::flyHome(eng::Ref<eng::GameObject> clone, std::string itemName) {
    eng::GameObject* c = clone.get();
    if (!c) return;
    // Not bound to the HUD, so a landing still delivers the item if the HUD is gone. The copy is
    // held by reference and checked again in case it was destroyed on the way.
    eng::Tweens::scale(*c, 0.f, kFlightTime).onComplete([clone, itemName] {
        eng::GameObject* o = clone.get();
        if (!o) return;
        o->setActive(false);
        if (auto* gsm = scenes()) gsm->getItem(itemName);
        world().destroy(o);
    });
    eng::Tweens::moveLocal(*c, flightTarget(), kFlightTime);
}

void uiManager::selectItem(eng::GameObject* slot) {
    audioManager::PlayEffect("music/lookItem");
    clearSeleObj(nullptr);
    if (!slot) return;
    setChildShown(*slot, "Image_jihuo", true);
    auto* gsm = scenes();
    // Tapping an empty slot deselects: the mark just set is cleared and the scene service gets
    // null.
    if (slot->name() == kEmptySlot) {
        setChildShown(*slot, "Image_jihuo", false);
        if (gsm) gsm->onSelectItem(nullptr);
        return;
    }
    // The selection is passed on before the item's event is raised; showLookItem, for one, does
    // nothing without a selected object.
    if (gsm) gsm->onSelectItem(slot);
    hasEvent(slot->name());
    if (ShowText* label = ShowText::instance.get()) label->showText(slot->name());
}

// The argument is ignored: the mark is cleared on every slot.
void uiManager::clearSeleObj(eng::GameObject*) {
    eng::GameObject* container = itemRoot.get();
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i) setChildShown(*container->child(i), "Image_jihuo", false);
}

void uiManager::showInventory() {
    eng::GameObject* bar = itemRootShow.get();
    if (!bar) return;
    // Stops a slide still under way, so that two tweens don't pull the bar in opposite directions.
    eng::Tweens::kill(*bar);
    // The bar stays active until a closing slide ends, so a tap during that slide closes it again
    // rather than opening it.
    if (bar->activeSelf()) {
        Util::SetActive(huiquBtn.get(), false);
        eng::Tweens::moveLocalX(*bar, kBarHiddenX, 0.5).onComplete(eng::owned(this, [this] {
            Util::SetActive(itemRootShow.get(), false);
            Util::SetActive(beibao.get(), true);
            Util::SetActive(openBeibao.get(), false);
        }));
        return;
    }
    bar->setActive(true);
    Util::SetActive(beibao.get(), false);
    Util::SetActive(openBeibao.get(), true);
    // huiquBtn appears only when the bar has arrived, while closing hides it at once.
    eng::Tweens::moveLocalX(*bar, kBarShownX, 0.5).onComplete(eng::owned(this, [this] {
        Util::SetActive(huiquBtn.get(), true);
    }));
}

void uiManager::heidLookItem() { Util::SetActive(lookBtn.get(), false); }

void uiManager::showLookItem(const std::string& name) {
    auto* gsm = scenes();
    if (!gsm || !gsm->GetSelectOBJ()) return;
    if (name != "g5_tuzi_LookItem") return openFromRoot(showOBJ[6], "", "Event_Look", true);
    openFromRoot(showOBJ[7], "ComonPanel/", "Event_g5_tuzi_LookItem", false);
}

// Rebuilds the whole bar from the scene service's list, with one new slot per name. The names are
// copied first, and itemCount restarts at 0 to serve as the index of the next slot.
void uiManager::updataItemList() {
    auto* gsm = scenes();
    if (!gsm) return;
    const std::vector<std::string> names = gsm->itemList;
    initItemRoot(static_cast<int>(names.size()));
    eng::GameObject* container = itemRoot.get();
    if (!container) return;
    itemListName.clear();
    itemCount = 0;
    for (const auto& name : names) {
        // Without a template initItemRoot leaves the old slots in place, so there may be fewer
        // slots than names.
        if (itemCount >= container->childCount()) break;
        if (!eng::Sprites::get(iconPath(name)).found) {
            eng::Log::debug(name + "没有找到资源");
            break;
        }
        fillSlot(*container->child(itemCount), name, false);
        itemListName.push_back(name);
        ++itemCount;
    }
}

// Replaces all slots with `count` empty ones. The old ones are destroyed immediately because the
// loop ends only when the child count reaches 0.
void uiManager::initItemRoot(int count) {
    eng::GameObject* container = itemRoot.get();
    eng::GameObject* templ = itemClone.get();
    if (!container || !templ) return;
    while (container->childCount() > 0) world().destroyImmediate(container->child(0));
    for (int i = 0; i < count; ++i)
        if (auto* slot = eng::Resources::instantiate(*templ, container)) {
            // The empty name makes selectItem treat a slot that is never filled as a deselection.
            slot->setName(kEmptySlot);
            slot->setActive(true);
        }
    container->transform().setSize(
        {container->transform().size().x,
         count < kSceneSlots + 1 ? kBarHeight : static_cast<float>(count) * kSlotPitch + kBarMargin});
    layoutSlots();
}
