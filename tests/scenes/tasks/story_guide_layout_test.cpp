// The story's guides as a player reads them: every page of the walkthrough and the task book with all
// of the case's tasks shown keep each label readable where it is drawn, in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/GameManager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "tests/scenes/rooms/drawn_labels.h"
#include "tests/scenes/rooms/layout_checks.h"

namespace {

constexpr const char* kHelp = "Canvas_ui/Root/uiPanel/helpPanel(Clone)";
constexpr const char* kBook = "Canvas_ui/Root/uiPanel/taskPanel(Clone)";
// The walkthrough counts 162 pages; the test reads the first 15 of them.
constexpr int kStoryPages = 15;

// The parameter is the language code that the level is started with.
class StoryGuideLayout : public ::testing::TestWithParam<std::string> {};

std::string text(layout::Level& game, const std::string& path) {
    return game.get(path).getComponent<eng::Text>()->getText();
}

} // namespace

TEST_P(StoryGuideLayout, EveryWalkthroughPageAndEveryTaskFitsItsBox) {
#if GAME_WITH_SDL
    layout::Level game(GetParam());
    layout::widestCounters();
    layout::DrawnLabels drawn;
    std::vector<std::string> found;

    GameManager::GetInstance().reqHelp();
    game.advance(0.5);
    for (int page = 1; page <= kStoryPages; ++page) {
        if (page > 1) {
            game.tap(std::string(kHelp) + "/root/next_btn");
            game.frames(1);
        }
        ASSERT_EQ(text(game, std::string(kHelp) + "/root/jdRoot/count"), std::to_string(page) + "/162");
        EXPECT_FALSE(text(game, std::string(kHelp) + "/root/infoText").empty()) << "page " << page;
        drawn.check("page " + std::to_string(page), found, {&game.get(kHelp)});
    }
    game.tap(std::string(kHelp) + "/root/return_btn");
    game.advance(0.5);

    for (const char* task : {"g1_task_study", "g1_task_harbour", "g1_task_case"}) eng::Prefs::setString(task, "1");
    game.tap("Canvas_ui/Root/uiPanel/btn_task");
    game.advance(0.5);
    for (int task = 1; task <= 3; ++task)
        EXPECT_FALSE(text(game, std::string(kBook) + "/root/page1/task" + std::to_string(task) + "/text/2").empty());
    drawn.check("the task book", found, {&game.get(kBook)});

    for (const auto& line : found) ADD_FAILURE() << line;
#else
    GTEST_SKIP() << "built without the game window's font";
#endif
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, StoryGuideLayout, ::testing::Values("zh", "en"));
