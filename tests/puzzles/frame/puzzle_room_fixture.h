#pragma once
// The sample level's puzzle room, reached from the study, entered past the tutorial.
#include <string>

#include "tests/puzzles/frame/board_fixture.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/tutorial/GuideManager.h"

struct PuzzleRoom : Board {
    PuzzleRoom() {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps progress
        enter();
    }
    // The level opens at its saved view: back to the puzzle room from there.
    void enter() {
        enterLevel(1);
        if (top().rfind("s6_", 0) == 0) tapView(top() + "/return");
        if (top() != "scene6") tapView("scene1/btn_12");
    }
    // Opens the close-up behind a hotspot of the room.
    void open(int hotspot, const std::string& view) {
        tapView("scene6/btn_" + std::to_string(hotspot));
        ASSERT_EQ(top(), view);
    }
    void tapView(const std::string& path, double settle = 0.7) {
        tap(kRoot + path);
        advance(settle);
    }
    void tapTimes(const std::string& path, int times, double settle = 0.35) {
        for (int i = 0; i < times; ++i) tapView(path, settle);
    }
    bool shown(const std::string& path) {
        auto* o = find(kRoot + path);
        return o && o->activeInHierarchy();
    }
    template <class P>
    P& puzzle(const std::string& path) {
        auto* p = get(kRoot + path).getComponent<P>();
        if (!p) throw std::runtime_error("no puzzle at " + path);
        return *p;
    }
    std::string top() { return PanelManager::GetInstance().panelList.back()->name(); }
    SQLManager& sql() { return SQLManager::GetInstance(); }
};
