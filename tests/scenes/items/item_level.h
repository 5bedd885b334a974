#pragma once
// The sample level entered past the tutorial, with the steps the item tests share.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/game_harness.h"
#include "core/seams/GameSeams.h"
#include "core/tutorial/GuideManager.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/store/SQLiteTT.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/image.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/rooms/scenePanel_common.h"

struct ItemLevel : GameHarness {
    static constexpr const char* kViews = "Canvas_scene/PanelRoot/";

    explicit ItemLevel(eng::testing::HarnessOptions options = {}) : GameHarness(options) {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps progress
        enterLevel(1);
    }
    void reenter() {
        restartGame();
        enterLevel(1);
    }
    std::string top() { return topView(); }
    bool shown(const std::string& path) {
        auto* o = find(kViews + path);
        return o && o->activeInHierarchy();
    }
    eng::GameObject& view(const std::string& path) { return get(kViews + path); }
    void tapView(const std::string& path, double settle = 0.7) {
        tap(kViews + path);
        advance(settle);
    }
    // From the study: a close-up of the study, or one of the corridor.
    void open(const std::string& hotspot) {
        if (hotspot.rfind("scene2/", 0) == 0 && top() != "scene2") tapView("scene1/btn_3");
        tapView(hotspot);
    }
    void back() { tapView(top() + "/return"); }
    // Skips the talk that a put spot answers a wrong item (or none) with.
    void skipTalk() {
        tap("Canvas_ui/Root/talkPanel(Clone)/pass");
        advance(0.7);
    }
    std::string stored(const std::string& key) { return SQLiter::SQLiteTT::Instance->GetValue(key); }

    // An inventory slot as the bar makes it: named after the item, its icon in "daoju"; selected.
    eng::GameObject* select(const std::string& item) {
        auto& slot = slots[item];
        if (!slot) {
            slot = world().create(item, find("Canvas_ui/Root"));
            slot->transform().setLocalPosition({520, 250, 0}); // where the bar is
            world().create("daoju", slot.get())->addComponent<eng::Image>()->raycastTarget = false;
        }
        gameSceneManager::instance->onSelectItem(slot.get());
        return slot.get();
    }
    eng::GameObject* selected() { return gameSceneManager::instance->GetSelectOBJ(); }
    int sounds(const std::string& path) { return engine().ext<eng::AudioSystem>().recorder().count(path); }

    std::map<std::string, eng::Ref<eng::GameObject>> slots;
};
