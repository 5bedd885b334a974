// The HUD's creation: its designer fields, the inspection table and the nodes it finds.
#include "scenes/hud/uiManager.h"

#include "core/util/DesignerFault.h"
#include "core/state/GameManager.h"
#include "core/texts/TextTable.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"

eng::Ref<uiManager> uiManager::instance;

ENG_REGISTER(uiManager);
ENG_ON_RESET([] { uiManager::instance.reset(); });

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

// The order matters: the table must be filled before allShowObj is derived from it, and the nodes
// are looked up before the buttons are set up.
void uiManager::awake() {
    buildShowTable();
    const std::string level = std::to_string(GameManager::cur_level);
    // Gives each item usable on this level an empty view reference. Rows with fewer than three
    // entries belong to every level, so all the built-in ones pass; a row {view, "", "3"} passes
    // only when cur_level is 3.
    for (const auto& [item, row] : showObjNameList)
        if (row.size() < 3 || row[2] == level) allShowObj[item] = nullptr;
    instance = this;
    itemCount = 0;
    findNodes();
    findButtons();
    bindButtons();
    initButtons();
}

// Assigning the map discards earlier rows. The content rows come last, so one that names a
// built-in item replaces that item's row.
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
        // A missing cell and an empty one are treated alike: the row is reported and skipped, and
        // the rest are still read.
        if (!item || !view || item->empty() || view->empty()) {
            table.skip(i, "needs an item and a view");
            continue;
        }
        // The second entry is stored even when empty, which keeps the level at index 2, where
        // awake looks for it. A view with only a level "3" becomes {view, "", "3"}; without a
        // level the row has two entries and holds everywhere.
        std::vector<std::string> row{*view, table.text(i, "show", true).value_or("")};
        if (auto level = table.text(i, "level", true); level && !level->empty()) row.push_back(*level);
        // Among rows for the same item the last one wins.
        showObjNameList[*item] = std::move(row);
    }
}

// Fills the references the bar code works through. They may stay null, so the methods using them
// test them first.
void uiManager::findNodes() {
    eng::GameObject& hud = gameObject();
    itemRoot = hud.find("itemRoot/root/Viewport/root");
    itemRootShow = hud.find("itemRoot");
    itemClone = hud.findChild("item");
    huiquBtn = hud.find("itemRoot/huiqu");
    lookBtn = hud.findChild("look");
    // These two can also be set through reflect; the search by name is only a fallback and doesn't
    // override such a value.
    if (!beibao) beibao = hud.findChild("beibao");
    if (!openBeibao) openBeibao = hud.findChild("openBeibao");
    // Reporting doesn't stop the setup: without the container initAddItem shows nothing, and
    // without the template it can't go past the first kSceneSlots slots.
    if (!itemRoot) designerFault(*this, "uiManager: no slot container at itemRoot/root/Viewport/root");
    if (!itemClone) designerFault(*this, "uiManager: no slot template \"item\"");
}
