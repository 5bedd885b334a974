#pragma once
// The sample level's hidden room, reached from the study, with its puzzle close-ups.
#include <gtest/gtest.h>

#include <string>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/tutorial/GuideManager.h"

struct HiddenRoom : Board {
    HiddenRoom() {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps progress
        enter();
    }
    // The level opens at its saved view: back to the room from there.
    void enter() {
        enterLevel(1);
        if (top().rfind("s5_guizi", 0) == 0 || top().rfind("s18_guizi", 0) == 0) tapView(top() + "/return");
        if (top() == "scene18") tapView("scene18/btn_9"); // up from the tavern cellar
        if (top() != "scene5") tapView("scene1/btn_11");
    }
    void tapView(const std::string& path, double settle = 0.7) {
        tap(kRoot + path);
        advance(settle);
    }
    // Opens the close-up behind a hotspot of the room.
    void open(int hotspot) { tapView("scene5/btn_" + std::to_string(hotspot)); }
    // Down into the tavern cellar below the room, and a close-up there.
    void cellar() { tapView("scene5/btn_10"); }
    void openInCellar(int hotspot) { tapView("scene18/btn_" + std::to_string(hotspot)); }
    void back() { tapView(top() + "/return"); }
    bool shown(const std::string& path) {
        auto* o = find(kRoot + path);
        return o && o->activeInHierarchy();
    }
    std::string top() { return PanelManager::GetInstance().panelList.back()->name(); }
    int step(int index) { return SQLManager::GetInstance().GetOverGuiZi(1, 5, index); }
    // Taps each digit of `digits` on a holder of keys.
    void keys(const std::string& holder, const std::string& digits) {
        for (char d : digits) tapView(holder + "/" + std::string(1, d), 0.3);
    }
};
