#pragma once
// A level with its HUD, driven as a player: items are given through the scene service, slots and
// views are tapped by path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "core/tutorial/GuideManager.h"
#include "core/panels/PanelManager.h"
#include "engine/ui/image.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/hud/uiManager.h"

namespace hud {

inline constexpr const char* kHud = "Canvas_ui/Root/uiPanel";
inline constexpr const char* kSlots = "Canvas_ui/Root/uiPanel/itemRoot/root/Viewport/root";
inline constexpr const char* kViews = "Canvas_scene/PanelRoot/";
// The picture node a pick-up flies from: the envelope in the room's cabinet.
inline constexpr const char* kPickedNode = "Canvas_scene/PanelRoot/scene1/openGuiziRoot/柜子/信封";

struct Level : GameHarness {
    explicit Level(eng::testing::HarnessOptions options = {}) : GameHarness(std::move(options)) {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps progress
        enterLevel(1);
    }

    gameSceneManager& scenes() { return *gameSceneManager::instance; }
    uiManager& bar() { return *uiManager::instance; }
    eng::GameObject& container() { return get(kSlots); }

    // Gives an item flying from the room's picture node; `fly` false gives it at once.
    void give(const std::string& name, int uses = 1, bool fly = true) {
        scenes().getItem(fly ? find(kPickedNode) : nullptr, name, false, uses);
    }
    void giveAndLand(const std::string& name, int uses = 1) {
        give(name, uses);
        advance(2 * uiManager::kFlightTime + 0.1);
    }
    std::vector<std::string> slotNames() {
        std::vector<std::string> out;
        for (int i = 0; i < container().childCount(); ++i) out.push_back(container().child(i)->name());
        return out;
    }
    std::string slotPath(const std::string& item) { return std::string(kSlots) + "/" + item; }
    void tapSlot(const std::string& item) {
        tap(slotPath(item));
        advance(0.7); // views settle
    }
    bool markShown(int index) {
        auto* mark = container().child(index)->findChild("Image_jihuo");
        return mark && mark->activeSelf();
    }
    std::string icon(int index) {
        auto* d = container().child(index)->findChild("daoju");
        return d && d->activeSelf() ? d->getComponent<eng::Image>()->sprite : "";
    }
    std::vector<std::string> stack() {
        std::vector<std::string> out;
        for (auto& v : PanelManager::GetInstance().panelList) out.push_back(v ? v->name() : "(gone)");
        return out;
    }
    std::string top() {
        auto s = stack();
        return s.empty() ? "" : s.back();
    }
};

} // namespace hud
