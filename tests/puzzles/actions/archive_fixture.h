/*
 * Plays the real level through its panels instead of a board built in code. Construction marks the
 * tutorial talk as finished, enters the level and navigates until the archive is on top, so a test
 * starts in that room. Taps go to paths under the scene canvas or the item bar and then advance
 * the clock, while results are read from the panel stack, the object tree and the saved steps.
 */
#pragma once
// The sample level's archive room, reached from the study, played as a player past the tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/tutorial/GuideManager.h"
#include "engine/audio/audio_system.h"

struct Archive : GameHarness {
    static constexpr const char* kViews = "Canvas_scene/PanelRoot/";
    static constexpr const char* kSlots = "Canvas_ui/Root/uiPanel/itemRoot/root/Viewport/root/";

    explicit Archive(eng::testing::HarnessOptions options = {}) : GameHarness(std::move(options)) {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps progress
        enter();
    }
    // Into the level and on to the archive, from wherever the level opens.
    void enter() {
        enterLevel(1);
        // Closes views until the archive is on top or one view is left. A view without a plain
        // return button, such as the key view, is closed by its return11.
        while (stack().size() > 1 && top() != "scene8") {
            const std::string back = find(kViews + top() + "/return") ? "/return" : "/return11";
            tapView(top() + back);
        }
        if (top() == "scene1") tapView("scene1/btn_13");
        ASSERT_EQ(top(), "scene8");
    }
    void reenter() {
        restartGame();
        enter();
    }
    std::vector<std::string> stack() {
        std::vector<std::string> out;
        // An empty entry still gets a placeholder, so the depth of the stack stays right.
        for (auto& v : PanelManager::GetInstance().panelList) out.push_back(v ? v->name() : "(gone)");
        return out;
    }
    std::string top() {
        auto s = stack();
        return s.empty() ? "" : s.back();
    }
    void tapView(const std::string& path, double settle = 0.7) {
        tap(kViews + path);
        advance(settle);
    }
    // Opens the close-up behind hotspot k of the archive.
    void open(int k) { tapView("scene8/btn_" + std::to_string(k)); }
    void back() { tapView(top() + "/return"); }
    bool shown(const std::string& path) {
        auto* o = find(kViews + path);
        // A path that does not exist counts as not shown, and so does an active object under an
        // inactive parent.
        return o && o->activeInHierarchy();
    }
    void tapSlot(const std::string& item) {
        tap(kSlots + item);
        advance(0.7);
    }
    bool inBar(const std::string& item) { return find(kSlots + item) != nullptr; }
    int sounds(const std::string& path) { return engine().ext<eng::AudioSystem>().recorder().count(path); }
    SQLManager& sql() { return SQLManager::GetInstance(); }
    // Reads the saved state of one step of level 1, scene 8: the tests see -1 before it is done
    // and 1 after.
    int step(int index) { return sql().GetOverGuiZi(1, 8, index); }
};
