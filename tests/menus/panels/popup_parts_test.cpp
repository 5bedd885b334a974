// A popup template that lacks a part its code looks for: one content warning naming the template
// and the popup's node, however often the popup opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/panels/PanelManager.h"
#include "tests/support/content_copy.h"
#include "tests/support/game_harness.h"

namespace {

struct Case {
    const char* popup;     // template under Prefabs/public
    const char* part;      // the child taken out, a path from the template's root
    const char* component; // only this component of the part is taken out; "" for the whole part
    const char* says;
};

const Case kCases[] = {
    {"PJPanel", "bg/jujue", "", "PJPanel: the prompt misses bg/jujue or bg/goto"},
    {"reStartGame", "root/quxiao", "", "restartPanel: the popup misses root/close, root/quxiao or root/yes"},
    {"reData", "root/yes", "", "reData: the popup misses root/close, root/quxiao or root/yes"},
    {"voicePanel", "root/mainVoice", "Slider", "voicePanel: root/mainVoice or root/effectVoice has no Slider"},
};

nlohmann::json* childAt(nlohmann::json& node, const std::string& path, nlohmann::json** parent) {
    nlohmann::json* at = &node;
    size_t from = 0;
    while (from <= path.size()) {
        const size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        nlohmann::json* next = nullptr;
        for (auto& c : (*at)["children"])
            if (c.value("name", "") == name) next = &c;
        if (!next) return nullptr;
        *parent = at;
        at = next;
        from = slash + 1;
    }
    return at;
}

// The shipped content with each case's part taken out of its template.
std::filesystem::path brokenPopups() {
    return contentCopy("popups-missing-parts", [](const std::filesystem::path& d) {
        for (const Case& c : kCases) {
            const auto file = d / "Prefabs/public" / (std::string(c.popup) + ".json");
            nlohmann::json root = nlohmann::json::parse(std::ifstream(file));
            nlohmann::json* parent = nullptr;
            nlohmann::json* part = childAt(root, c.part, &parent);
            ASSERT_TRUE(part) << c.popup << " has no " << c.part;
            if (*c.component) {
                auto& list = (*part)["components"];
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i].value("type", "") == c.component) list.erase(i--);
            } else {
                auto& siblings = (*parent)["children"];
                for (size_t i = 0; i < siblings.size(); ++i)
                    if (&siblings[i] == part) siblings.erase(i--);
            }
            std::ofstream(file) << root.dump(1);
        }
    });
}

} // namespace

TEST(PopupParts, APopupMissingAPartWarnsOnceNamingItsTemplateAndItsNode) {
    eng::testing::HarnessOptions options;
    options.content = brokenPopups();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.popup);
        GameHarness game(options);
        eng::GameObject& ui = game.get("Canvas_ui/Root");
        for (int opening = 0; opening < 2; ++opening) {
            eng::GameObject* popup = PanelManager::GetInstance().LoadOther(std::string("Prefabs/public/") + c.popup, &ui);
            ASSERT_TRUE(popup);
            game.frames(2);
            game.world().destroyImmediate(popup);
        }
        EXPECT_EQ(game.contentWarnings(),
                  std::vector<std::string>{"Prefabs/public/" + std::string(c.popup) + ".json: node \"Canvas_ui/Root/" +
                                           c.popup + "(Clone)\": " + c.says});
    }
}
