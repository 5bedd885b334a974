// Every label a player sees comes from the text tables, so each language shows that language
// throughout: the home menu, the shared popups, the rooms, their close-ups and the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tutorial/GuideManager.h"
#include "engine/scene/resources.h"
#include "engine/ui/text.h"
#include "scenes/rooms/gameSceneManager.h"
#include "tests/support/game_harness.h"

namespace {

// Code points of a UTF-8 text.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

bool hasChinese(const std::string& s) {
    for (char32_t cp : codePoints(s))
        // Ideographs and CJK punctuation; a full-width colon in a text the panel writes itself is not Chinese.
        if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x4E00 && cp <= 0x9FFF)) return true;
    return false;
}

// Two Latin letters in a row: an English word (a lone "X" before a count is not one).
bool hasEnglish(const std::string& s) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (letter(s[i]) && letter(s[i + 1])) return true;
    return false;
}

// The texts a player sees under `root`, with where they are.
std::vector<std::pair<std::string, std::string>> shownTexts(const eng::GameObject& root) {
    std::vector<eng::Text*> texts;
    root.getComponentsInChildren<eng::Text>(texts);
    std::vector<std::pair<std::string, std::string>> out;
    for (eng::Text* t : texts)
        if (!t->getText().empty()) out.emplace_back(t->gameObject().path(), t->getText());
    return out;
}

struct Seen {
    std::string lang;
    int labels = 0;
    void check(const eng::GameObject& root) {
        for (const auto& [path, text] : shownTexts(root)) {
            ++labels;
            const bool other = lang == "en" ? hasChinese(text) : hasEnglish(text);
            EXPECT_FALSE(other) << path << ": " << text;
        }
    }
    void checkAll(GameHarness& game) {
        for (const auto& root : game.world().roots())
            if (root->activeInHierarchy()) check(*root);
    }
};

// The resource paths of the templates in a content folder.
std::vector<std::string> templates(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(GAME_CONTENT_DIR) / folder))
        if (f.path().extension() == ".json") out.push_back(folder + "/" + f.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> closeUps() {
    std::vector<std::string> out;
    for (const std::string& path : templates("game1/scene")) {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name.rfind("scene", 0) != 0) out.push_back(name);
    }
    return out;
}

} // namespace

TEST(OneLanguage, HomeMenuRoomsCloseUpsAndHudShowOnlyTheChosenLanguage) {
    for (const std::string lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        eng::testing::HarnessOptions options;
        options.language = lang;
        GameHarness game(options);
        Seen seen{lang};
        seen.checkAll(game);
        const int homeLabels = seen.labels;
        EXPECT_GT(homeLabels, 10) << "the home menu's labels are shown";

        game.tap("Canvas_ui/Root/homePanel/root/about_btn");
        game.advance(0.5);
        seen.checkAll(game);
        std::vector<std::string> popups = templates("Prefabs/public");
        for (const char* more : {"Prefabs", "Prefabs/Anim"})
            for (const std::string& t : templates(more)) popups.push_back(t);
        for (const std::string& popup : popups) {
            // The old level list has no opener and writes its own Chinese state words ("已解锁").
            if (popup == "Prefabs/public/LevelPanel") continue;
            // The testers' debug panels exist only in the debug build.
            if (popup.rfind("Prefabs/dbug", 0) == 0 || popup.rfind("Prefabs/DBug", 0) == 0) continue;
            SCOPED_TRACE(popup);
            eng::Ref<eng::GameObject> shown(eng::Resources::instantiate(popup, game.find("Canvas_ui/Root")));
            ASSERT_TRUE(shown);
            game.advance(0.5);
            if (!shown) continue; // some close themselves at once
            seen.check(*shown);
            game.world().destroy(shown.get());
            game.frames(1);
        }

        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
        game.enterLevel(1);
        seen.checkAll(game); // the study and the HUD
        for (const std::string view : {"scene2"}) {
            gameSceneManager::instance->showPanel(view, true, true);
            game.advance(0.5);
            seen.checkAll(game);
        }
        for (const std::string& view : closeUps()) {
            SCOPED_TRACE(view);
            eng::GameObject* shown = gameSceneManager::instance->showPanel(view, false, true);
            ASSERT_NE(shown, nullptr);
            game.advance(0.5);
            seen.check(*shown);
        }
        EXPECT_GT(seen.labels, homeLabels + 50);
    }
}
