#pragma once
// Puzzle boards built by hand on the home screen's view root, as the scene data would lay them out.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/image.h"
#include "scenes/objects/baseGuizi.h"

struct Board : GameHarness {
    static constexpr const char* kRoot = "Canvas_scene/PanelRoot/";

    Board() { hideHomeMenu(); }

    // An inactive node under the view root; add the puzzle, set its fields, then activate it.
    eng::GameObject* board(const std::string& name) {
        auto* o = world().create(name, find("Canvas_scene/PanelRoot"));
        o->transform().setSize({600, 600});
        o->setActive(false);
        return o;
    }
    // Slots "1" .. "count" in rows of four, each holding pictures "1" .. "pictures".
    void slots(eng::GameObject* holder, int count, int pictures) {
        for (int k = 1; k <= count; ++k) {
            auto* s = world().create(std::to_string(k), holder);
            s->transform().setSize({100, 100});
            s->transform().setLocalPosition({-165.f + 110.f * ((k - 1) % 4), 165.f - 110.f * ((k - 1) / 4), 0});
            s->addComponent<eng::Image>();
            for (int p = 1; p <= pictures; ++p) {
                auto* pic = world().create(std::to_string(p), s);
                pic->transform().setSize({90, 90});
                pic->addComponent<eng::Image>()->raycastTarget = false;
            }
        }
    }
    // Counts the completions of a puzzle.
    int& completions(baseGuizi& g) {
        int* n = &counters.emplace_back(0);
        g.OverEvent.add([n] { ++*n; });
        return *n;
    }
    // The picture a slot shows, as a player sees it: its one active child; 0 for none, -1 for many.
    int shows(const std::string& slotPath) {
        auto& s = get(kRoot + slotPath);
        int shown = 0;
        for (int i = 0; i < s.childCount(); ++i) {
            if (!s.child(i)->activeSelf()) continue;
            if (shown) return -1;
            shown = std::stoi(s.child(i)->name());
        }
        return shown;
    }
    bool outlined(const std::string& slotPath) {
        auto& s = get(kRoot + slotPath);
        for (int i = 0; i < s.childCount(); ++i)
            if (!s.child(i)->getComponent<eng::Image>()->outline) return false;
        return s.childCount() > 0;
    }
    void tapSlot(const std::string& slotPath) { tap(kRoot + slotPath); }
    void swap(const std::string& a, const std::string& b) {
        tapSlot(a);
        tapSlot(b);
    }
    int sounds(const std::string& path) { return engine().ext<eng::AudioSystem>().recorder().count(path); }

    std::deque<int> counters;
};
