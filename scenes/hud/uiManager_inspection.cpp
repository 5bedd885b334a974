// Opening, stacking and closing the inspection views of the items.
#include "scenes/hud/uiManager.h"

#include <algorithm>
#include <set>

#include "core/panels/PanelManager.h"
#include "scenes/rooms/gameSceneManager.h"

namespace {
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
gameSceneManager* scenes() { return gameSceneManager::instance.get(); }
} // namespace

// Names containing "_zhi" share the single Event_zhi view and are told "show"; the g1_bolipian
// ones are exempt, so "g1_bolipian_zhi" goes through the item table like other names.
void uiManager::hasEvent(const std::string& name) {
    if (contains(name, "_zhi") && !contains(name, "g1_bolipian")) return openFromRoot(zhiOBJ, "", "Event_zhi", true);
    showItemPanel(name);
}

// Finds a view already held for an item with the same first table entry, the item itself included.
// If a and b both list "Event_x" and a was opened, asking for b returns a's view. It may be hidden
// at that point; bringToTop() checks that.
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

// Order matters: the view this item shares is looked up first so that closeItemPanel() can leave
// it out, then panels lying over it are stepped back, and showPanel() runs last. Names absent from
// allShowObj open nothing.
void uiManager::showItemPanel(const std::string& name) {
    auto slot = allShowObj.find(name);
    if (slot == allShowObj.end()) return;
    auto* gsm = scenes();
    if (!gsm) return;
    // operator[] adds an empty row for an unknown name; the empty tests here and in
    // openedViewFor() make such a row count as no view.
    const std::vector<std::string>& row = showObjNameList[name];
    if (row.empty()) return;
    // Items sharing a view share its one instance: it is never "another" view of the same item.
    eng::GameObject* own = openedViewFor(name);
    closeItemPanel(own);
    bringToTop(own);
    slot->second = gsm->showPanel(row[0], false, true);
    // A row of exactly two entries ending in "2", such as {"Event_x", "2"}, asks for the "show"
    // message.
    if (row.size() == 2 && row[1] == "2")
        if (eng::GameObject* v = slot->second.get()) v->sendMessage("show");
}

void uiManager::closeItemPanel(eng::GameObject* view) {
    std::vector<eng::GameObject*> views;
    for (const auto& [item, v] : allShowObj) views.push_back(v.get());
    stepBackOver(views, view);
}

void uiManager::closePanel(eng::GameObject* view) { stepBackOver(panelSlots(), view); }

// Slots are numbered from 1, so index 0 of both arrays is left out. Null entries stay in the
// result; stepBackOver() skips them.
std::vector<eng::GameObject*> uiManager::panelSlots() const {
    std::vector<eng::GameObject*> views{zhiOBJ.get(), zhi1OBJ.get()};
    for (size_t i = 1; i <= 15; ++i) views.push_back(showOBJ[i].get());
    for (size_t i = 1; i <= 4; ++i) views.push_back(commonOBJ[i].get());
    return views;
}

// Calls lastPanel() once per distinct open view other than keep. lastPanel() is not told which
// view is meant, so the number of calls is what counts: slots X, X, Y with both views open give
// two calls.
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
    // With four panels and the view at index 1, 4 - 1 - 1 = 2 panels lie above it, so two steps
    // back uncover it. The count is taken before the loop and does not follow changes to the list.
    for (auto above = stack.end() - below - 1; above > 0; --above) gsm->lastPanel(false, false);
}

// closePanel() spares the slot's own view, so an item whose view is still open reuses it, and
// "show" is sent again if wanted.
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

// Same steps as openInto(), but the view comes from PanelManager, so loading it does not need a
// room manager.
void uiManager::openFromRoot(eng::Ref<eng::GameObject>& slot, const std::string& path, const std::string& view,
                             bool sendShow) {
    closePanel(slot.get());
    if (!isShown(slot)) slot = PanelManager::GetInstance().Load(path, view, false, true);
    if (sendShow)
        if (eng::GameObject* v = slot.get()) v->sendMessage("show");
}

// Walks the table and stops at the first match; a name without a row does nothing. Rows carry both
// names because they can differ: "g1_s69_道具把手" opens Event_g1_gousheng.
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
        // "g1_yaoshi" matches as a part, so "g1_yaoshi2" opens slot 1 too; the other rows need the
        // whole name.
        const bool match = r.containsTest ? contains(name, r.name) : name == r.name;
        if (match) return openInto(showOBJ[r.slot], r.view, r.show);
    }
}

// Slot numbers restart at 1 in each scene handler, so slot 1 stands for a different view here than
// in level1Event() or the other scenes.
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
// Any name containing "L5_suiTie" leads to one shared view, and "show" is sent on each call, even
// when the view is already open.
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
