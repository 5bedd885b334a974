#include "scenes/hud/uiManager.h"

#include <algorithm>
#include <set>

#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/texts/TextTable.h"
#include "core/util/ShowText.h"
#include "core/audio/audioManager.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "scenes/rooms/gameSceneManager.h"

eng::Ref<uiManager> uiManager::instance;

ENG_REGISTER(uiManager);
ENG_ON_RESET([] { uiManager::instance.reset(); });

namespace {
constexpr const char* kEmptySlot = "item";

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
eng::World& world() { return eng::Engine::current().world(); }
gameSceneManager* scenes() { return gameSceneManager::instance.get(); }

void setChildShown(eng::GameObject& parent, const char* child, bool on) {
    if (auto* c = parent.findChild(child)) c->setActive(on);
}
} // namespace

void uiManager::reflect(eng::Reflect<uiManager>& r) {
    r.field("beibao", &uiManager::beibao);
    r.field("openBeibao", &uiManager::openBeibao);
    r.field("Magnifier", &uiManager::Magnifier);
    r.field("btn_task", &uiManager::btn_task);
    r.field("vedio_btn", &uiManager::vedio_btn);
    r.field("showTipsCount", &uiManager::showTipsCount);
    r.field("showBuyPageCountText", &uiManager::showBuyPageCountText);
    r.field("get100gold", &uiManager::get100gold);
    r.field("PJBtn", &uiManager::PJBtn);
    r.field("mailBtn", &uiManager::mailBtn);
    r.field("向左指", &uiManager::向左指);
    r.field("向右指", &uiManager::向右指);
    r.message("hideSetting", &uiManager::hideSetting);
    r.message("ShowGoldIcon", &uiManager::ShowGoldIcon);
    r.message("HideGoldIcon", &uiManager::HideGoldIcon);
    r.message("showInventory", &uiManager::showInventory);
    r.message("heidLookItem", &uiManager::heidLookItem);
    r.message("showLookItem", &uiManager::showLookItem);
    r.message("selectItem", &uiManager::selectItem);
    r.message("Click", &uiManager::Click);
    r.message("hasEvent", &uiManager::hasEvent);
    r.message("showItemPanel", &uiManager::showItemPanel);
    r.message("level1Event", &uiManager::level1Event);
    r.message("doScene1Event", &uiManager::doScene1Event);
    r.message("doScene2Event", &uiManager::doScene2Event);
    r.message("doScene3Event", &uiManager::doScene3Event);
    r.message("doScene4Event", &uiManager::doScene4Event);
    r.message("doScene5Event", &uiManager::doScene5Event);
    r.message("doScene6Event", &uiManager::doScene6Event);
    r.message("doScene7Event", &uiManager::doScene7Event);
    r.message("doScene8Event", &uiManager::doScene8Event);
}

void uiManager::awake() {
    buildShowTable();
    const std::string level = std::to_string(GameManager::cur_level);
    for (const auto& [item, row] : showObjNameList)
        if (row.size() < 3 || row[2] == level) allShowObj[item] = nullptr;
    instance = this;
    itemCount = 0;
    findNodes();
    findButtons();
    bindButtons();
    initButtons();
}

void uiManager::buildShowTable() {
    showObjNameList = {
        {"g1_yaoshi1", {"Event_g1_suiKey", "2"}},
        {"g1_yaoshi2", {"Event_g1_suiKey", "2"}},
        {"g1_jiugg_page", {"Event_g1_jiugg_page"}},
        {"g1_box_s11", {"Event_g1_box_s11"}},
        {"g1_tieguan", {"Event_g1_g1_tieguan"}},
        {"g1_s69_道具把手", {"Event_g1_gousheng"}},
        {"g1_jixie_dizuo", {"Event_g1_jixie_dizuo"}},
        {"g1_mimaxiang", {"Event_g1_mimaxiang"}},
        {"g1_rou1", {"Event_g1_rou1"}},
        {"g1_shucha", {"Event_g1_shucha"}},
        {"g1_shuitong", {"Event_g1_shuitong"}},
        {"g1_zupu", {"Event_g1_zupu"}},
        {"g1_juanzhou", {"Event_g1_juanzhou"}},
        {"g1_mingpai", {"Event_g1_mingpai"}},
        {"g1_s84_book", {"Event_g1_s84_book"}},
    };
    addContentRows();
}

// Rows of the content's own items ("Data/itemLook": item, view, "2" to send the view "show",
// and the level it belongs to, empty for every level).
void uiManager::addContentRows() {
    TextTable table("Data/itemLook");
    for (size_t i = 0; i < table.size(); ++i) {
        auto item = table.text(i, "道具Id");
        auto view = table.text(i, "view");
        if (!item || !view || item->empty() || view->empty()) {
            table.skip(i, "needs an item and a view");
            continue;
        }
        std::vector<std::string> row{*view, table.text(i, "show", true).value_or("")};
        if (auto level = table.text(i, "level", true); level && !level->empty()) row.push_back(*level);
        showObjNameList[*item] = std::move(row);
    }
}

void uiManager::findNodes() {
    eng::GameObject& hud = gameObject();
    itemRoot = hud.find("itemRoot/root/Viewport/root");
    itemRootShow = hud.find("itemRoot");
    itemClone = hud.findChild("item");
    huiquBtn = hud.find("itemRoot/huiqu");
    lookBtn = hud.findChild("look");
    if (!beibao) beibao = hud.findChild("beibao");
    if (!openBeibao) openBeibao = hud.findChild("openBeibao");
    if (!itemRoot) eng::Log::debug("uiManager: no slot container at itemRoot/root/Viewport/root");
    if (!itemClone) eng::Log::debug("uiManager: no slot template \"item\"");
}

// ---- the bar ---------------------------------------------------------------------------------

std::string uiManager::iconPath(const std::string& itemName) {
    return "item" + std::to_string(GameManager::cur_level) + "/" + itemName;
}

bool uiManager::isShown(const eng::Ref<eng::GameObject>& view) {
    eng::GameObject* v = view.get();
    return v && v->activeSelf();
}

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
    slot.setName(itemName);
    if (auto* image = icon ? icon->getComponent<eng::Image>() : nullptr) image->setSprite(sprite);
    NewEventInterface::AddOnEvent(&slot, eng::owned(this, [this](eng::GameObject* tapped) {
        selectItem(tapped);
    }), "ButtononClick");
    if (icon) icon->setActive(true);
}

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
    p.y -= (height - old) * 0.5f;
    t.setLocalPosition(p);
    t.setSize({t.size().x, height});
    layoutSlots();
}

void uiManager::layoutSlots() {
    eng::GameObject* c = itemRoot.get();
    if (!c) return;
    const float top = c->transform().size().y * 0.5f - kBarMargin * 0.5f - kSlotPitch * 0.5f;
    for (int i = 0; i < c->childCount(); ++i) {
        eng::Transform& t = c->child(i)->transform();
        t.setLocalPosition({0, top - kSlotPitch * static_cast<float>(i), 0});
    }
}

void uiManager::initAddItem(const std::string& itemName) {
    eng::GameObject* container = itemRoot.get();
    if (!container) {
        eng::Log::debug("uiManager: no slot container; " + itemName + " is not shown");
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
        eng::Log::debug("uiManager: no slot for " + itemName);
    } else {
        fillSlot(*slot, itemName, true);
    }
    setBarHeight(container->childCount() < kSceneSlots + 1 ? kBarHeight
                                                           : static_cast<float>(itemCount) * kSlotPitch + kBarMargin);
}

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
    if (container->childCount() < kSceneSlots + 1) {
        for (int i = 0; i < container->childCount(); ++i) clearSlot(*container->child(i));
        const int n = std::min<int>(static_cast<int>(itemListName.size()), container->childCount());
        for (int i = 0; i < n; ++i) fillSlot(*container->child(i), itemListName[static_cast<size_t>(i)], true);
    } else if (eng::GameObject* slot = container->findChild(itemName)) {
        world().destroyImmediate(slot);
    }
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
    clone->setParent(&gameObject(), true);
    clone->setActive(true);
    if (auto* image = clone->getComponent<eng::Image>()) image->setOutline(false);
    eng::Tweens::moveLocal(*clone, {0, 0, 0}, kFlightTime);
    eng::Ref<eng::GameObject> ref(clone);
    std::string name = itemName;
    eng::Tweens::scale(*clone, 2.f, kFlightTime).onComplete(eng::owned(this, [this, ref, name] {
        flyHome(ref, name);
    }));
}

eng::Vec3 uiManager::flightTarget() const {
    const eng::Vec3 bag = beibao ? beibao->transform().localPosition() : eng::Vec3{kBarShownX, 0, 0};
    if (!isShown(itemRootShow)) return bag;
    const float y = itemCount <= 3 ? 100.f - static_cast<float>(itemCount - 1) * 100.f : -163.f;
    return {bag.x, y, 0};
}

void uiManager::flyHome(eng::Ref<eng::GameObject> clone, std::string itemName) {
    eng::GameObject* c = clone.get();
    if (!c) return;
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
    if (slot->name() == kEmptySlot) {
        setChildShown(*slot, "Image_jihuo", false);
        if (gsm) gsm->onSelectItem(nullptr);
        return;
    }
    if (gsm) gsm->onSelectItem(slot);
    hasEvent(slot->name());
    if (ShowText* label = ShowText::instance.get()) label->showText(slot->name());
}

void uiManager::clearSeleObj(eng::GameObject*) {
    eng::GameObject* container = itemRoot.get();
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i) setChildShown(*container->child(i), "Image_jihuo", false);
}

void uiManager::showInventory() {
    eng::GameObject* bar = itemRootShow.get();
    if (!bar) return;
    eng::Tweens::kill(*bar);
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

void uiManager::initItemRoot(int count) {
    eng::GameObject* container = itemRoot.get();
    eng::GameObject* templ = itemClone.get();
    if (!container || !templ) return;
    while (container->childCount() > 0) world().destroyImmediate(container->child(0));
    for (int i = 0; i < count; ++i)
        if (auto* slot = eng::Resources::instantiate(*templ, container)) {
            slot->setName(kEmptySlot);
            slot->setActive(true);
        }
    container->transform().setSize({container->transform().size().x,
                                    count < kSceneSlots + 1 ? kBarHeight : static_cast<float>(count) * kSlotPitch + kBarMargin});
    layoutSlots();
}

// ---- inspection dispatch ---------------------------------------------------------------------

void uiManager::hasEvent(const std::string& name) {
    if (contains(name, "_zhi") && !contains(name, "g1_bolipian")) return openFromRoot(zhiOBJ, "", "Event_zhi", true);
    showItemPanel(name);
}

eng::GameObject* uiManager::openedViewFor(const std::string& name) const {
    auto row = showObjNameList.find(name);
    if (row == showObjNameList.end() || row->second.empty()) return nullptr;
    for (const auto& [item, view] : allShowObj) {
        auto other = showObjNameList.find(item);
        if (view && other != showObjNameList.end() && !other->second.empty() && other->second[0] == row->second[0])
            return view.get();
    }
    return nullptr;
}

void uiManager::showItemPanel(const std::string& name) {
    auto slot = allShowObj.find(name);
    if (slot == allShowObj.end()) return;
    auto* gsm = scenes();
    if (!gsm) return;
    const std::vector<std::string>& row = showObjNameList[name];
    if (row.empty()) return;
    // Items sharing a view share its one instance: it is never "another" view of the same item.
    eng::GameObject* own = openedViewFor(name);
    closeItemPanel(own);
    bringToTop(own);
    slot->second = gsm->showPanel(row[0], false, true);
    if (row.size() == 2 && row[1] == "2")
        if (eng::GameObject* v = slot->second.get()) v->sendMessage("show");
}

void uiManager::closeItemPanel(eng::GameObject* view) {
    std::vector<eng::GameObject*> views;
    for (const auto& [item, v] : allShowObj) views.push_back(v.get());
    stepBackOver(views, view);
}

void uiManager::closePanel(eng::GameObject* view) { stepBackOver(panelSlots(), view); }

std::vector<eng::GameObject*> uiManager::panelSlots() const {
    std::vector<eng::GameObject*> views{zhiOBJ.get(), zhi1OBJ.get()};
    for (size_t i = 1; i <= 15; ++i) views.push_back(showOBJ[i].get());
    for (size_t i = 1; i <= 4; ++i) views.push_back(commonOBJ[i].get());
    return views;
}

void uiManager::stepBackOver(const std::vector<eng::GameObject*>& views, eng::GameObject* keep) {
    auto* gsm = scenes();
    if (!gsm) return;
    std::set<eng::GameObject*> counted; // a view kept under several names is one view
    for (eng::GameObject* v : views) {
        if (!v || v == keep || !v->activeSelf() || !counted.insert(v).second) continue;
        gsm->lastPanel(false, false);
    }
}

void uiManager::bringToTop(eng::GameObject* view) {
    if (!view || !view->activeSelf()) return;
    auto* gsm = scenes();
    auto& stack = PanelManager::GetInstance().panelList;
    auto below = std::find_if(stack.begin(), stack.end(), [view](const auto& r) { return r.get() == view; });
    if (!gsm || below == stack.end()) return;
    for (auto above = stack.end() - below - 1; above > 0; --above) gsm->lastPanel(false, false);
}

void uiManager::openInto(eng::Ref<eng::GameObject>& slot, const std::string& view, bool sendShow) {
    closePanel(slot.get());
    if (!isShown(slot)) {
        auto* gsm = scenes();
        if (!gsm) return;
        slot = gsm->showPanel(view, false, true);
    }
    if (sendShow)
        if (eng::GameObject* v = slot.get()) v->sendMessage("show");
}

void uiManager::openFromRoot(eng::Ref<eng::GameObject>& slot, const std::string& path, const std::string& view,
                             bool sendShow) {
    closePanel(slot.get());
    if (!isShown(slot)) slot = PanelManager::GetInstance().Load(path, view, false, true);
    if (sendShow)
        if (eng::GameObject* v = slot.get()) v->sendMessage("show");
}

void uiManager::level1Event(const std::string& name) {
    struct Row {
        const char* name;
        bool containsTest;
        size_t slot;
        const char* view;
        bool show;
    };
    static const Row rows[] = {
        {"g1_yaoshi", true, 1, "Event_g1_suiKey", true},
        {"g1_mimaxiang", false, 2, "Event_g1_mimaxiang", false},
        {"g1_jixie_dizuo", false, 3, "Event_g1_jixie_dizuo", false},
        {"g1_tieguan", false, 4, "Event_g1_g1_tieguan", false},
        {"g1_shucha", false, 5, "Event_g1_shucha", false},
        {"g1_rou1", false, 6, "Event_g1_rou1", false},
        {"g1_shuitong", false, 7, "Event_g1_shuitong", false},
        {"g1_s69_道具把手", false, 8, "Event_g1_gousheng", false},
        {"g1_box_s11", false, 9, "Event_g1_box_s11", false},
        {"g1_zupu", false, 10, "Event_g1_zupu", false},
        {"g1_jiugg_page", false, 11, "Event_g1_jiugg_page", false},
    };
    for (const Row& r : rows) {
        const bool match = r.containsTest ? contains(name, r.name) : name == r.name;
        if (match) return openInto(showOBJ[r.slot], r.view, r.show);
    }
}

void uiManager::doScene1Event(const std::string& name) {
    if (name == "L1_1_ruyuanZM") openInto(showOBJ[1], "Event_ruyuanZM", false);
}
void uiManager::doScene2Event(const std::string& name) {
    if (name == "L2_1_tip") openInto(showOBJ[1], "Event_tip", false);
}
void uiManager::doScene3Event(const std::string& name) {
    if (name == "L2_2_book") return openInto(showOBJ[1], "Event_book", false);
    if (name == "L2_2_bingli") return openInto(showOBJ[2], "Event_bingli", false);
    if (name == "L2_2_xinfeng") openInto(showOBJ[4], "Event_xinfen", false);
}
void uiManager::doScene4Event(const std::string& name) {
    if (name == "L2_guanzi") return openInto(showOBJ[1], "Event_guanzi", false);
    if (name == "L2_konggz") return openInto(showOBJ[2], "Event_konggz", false);
    if (name == "L2_xinjian") openInto(showOBJ[3], "Event_xinjian", false);
}
void uiManager::doScene5Event(const std::string& name) {
    if (contains(name, "L5_suiTie")) openInto(showOBJ[1], "Event_tieSui", true);
}
void uiManager::doScene6Event(const std::string& name) {
    if (name == "L6_suipian") return openInto(showOBJ[1], "Event_suizhi", false);
    if (name == "L6_dianhuahaoma") openInto(showOBJ[2], "Event_dianhuahaoma", false);
}
void uiManager::doScene7Event(const std::string& name) {
    if (name == "L3_bolisuip") return openInto(showOBJ[1], "Event_bolisuip", false);
    if (name == "L3_kong") openInto(showOBJ[2], "Event_kong", false);
}
void uiManager::doScene8Event(const std::string& name) {
    if (name == "L3_3_riji") return openInto(showOBJ[1], "Event_riji", false);
    if (name == "L3_3_shizijia") openInto(showOBJ[2], "Event_shizijia", false);
}
