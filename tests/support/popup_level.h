#pragma once
// Level 1 entered on a content folder of the test's own, in a language, with what the popup tests
// read of the screen.
#include <filesystem>
#include <string>

#include "core/state/GameManager.h"
#include "engine/ui/text.h"
#include "tests/support/game_harness.h"

struct PopupLevel : GameHarness {
    PopupLevel(const std::filesystem::path& content, const std::string& lang) : GameHarness(options(content, lang)) {
        enterLevel(1);
    }
    static eng::testing::HarnessOptions options(const std::filesystem::path& content, const std::string& lang) {
        eng::testing::HarnessOptions o;
        o.language = lang;
        o.content = content;
        return o;
    }
    GameManager& gm() { return GameManager::GetInstance(); }
    std::string text(const std::string& path) { return get(path).getComponent<eng::Text>()->getText(); }
    // How many children of `parent` are named `name`.
    int childrenNamed(const std::string& parent, const std::string& name) {
        int n = 0;
        eng::GameObject& p = get(parent);
        for (int i = 0; i < p.childCount(); ++i) n += p.child(i)->name() == name;
        return n;
    }
};
