#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "tests/support/game_harness.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "core/tutorial/GuideManager.h"
#include "engine/storage/prefs.h"
#include "engine/storage/save_lib.h"
#include "engine/testing/faulty_disk.h"
#include "engine/ui/text.h"

namespace {
using Mode = eng::testing::FaultyDisk::Mode;

constexpr const char* kGold = "Canvas_ui/Root/uiPanel/Button_Gold/Text";
constexpr const char* kRod = "Canvas_ui/Root/uiPanel/itemRoot/root/Viewport/root/g1_diaoyugang";

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

size_t linesWith(const eng::testing::LogCapture& log, const std::string& part) {
    size_t n = 0;
    for (const auto& line : log.lines()) n += line.text.find(part) != std::string::npos;
    return n;
}

// A game whose next start can happen on another disk: `betweenRuns` runs after the last run has
// closed its files and before the next one starts.
struct Game : GameHarness {
    std::function<void()> betweenRuns;
    void boot() override {
        if (betweenRuns) betweenRuns();
        betweenRuns = nullptr;
        GameHarness::boot();
    }
};
} // namespace

// The data folder turns read-only or its disk fills up between two runs: the next run shows the
// player's progress, plays on, says once that nothing will be saved and leaves the save as it was.
TEST(UnwritableDataFolder, TheNextRunShowsTheSavedProgressAndLeavesTheSaveAsItWas) {
    for (Mode mode : {Mode::ReadOnly, Mode::Full}) {
        SCOPED_TRACE(mode == Mode::ReadOnly ? "read-only folder" : "full disk");
        Game game;
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
        game.enterLevel(1);
        GameManager::GetInstance().setGoldCount(12);
        GameManager::GetInstance().SetCurScene(2);
        SQLManager::GetInstance().AddItem("g1_diaoyugang", 1, 1);
        SQLManager::GetInstance().SaveOverGuiZi(1, 2, 7, 1);

        const std::filesystem::path file = game.dataDir() / "game.db";
        std::string saved;
        std::optional<eng::testing::FaultyDisk> disk;
        game.betweenRuns = [&] {
            saved = readAll(file);
            disk.emplace(mode);
            game.log().clear();
        };
        game.restartGame();
        const size_t told = linesWith(game.log(), "nothing will be saved");
        game.enterLevel(1);
        EXPECT_EQ(GameHarness::topView(), "scene2") << "the room the player was in";
        EXPECT_EQ(game.get(kGold).getComponent<eng::Text>()->getText(), "12");
        EXPECT_NE(game.find(kRod), nullptr) << "the item in the bar";
        EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 2, 7), 1);

        GameManager::GetInstance().setGoldCount(5); // play goes on, in memory
        EXPECT_EQ(game.get(kGold).getComponent<eng::Text>()->getText(), "X17");
        SQLManager::GetInstance().SaveOverGuiZi(1, 2, 8, 1);
        EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 2, 8), 1);
        EXPECT_EQ(told, 1u);
        EXPECT_EQ(linesWith(game.log(), "nothing will be saved"), 1u) << "said once, not at every write";
        EXPECT_TRUE(game.log().contains("progress saved in " + file.string()));
        EXPECT_FALSE(game.log().contains("not saved"));
        EXPECT_FALSE(game.log().contains("save library"));

        game.betweenRuns = [&] {
            disk.reset();
            EXPECT_EQ(readAll(file), saved) << "the save is left as it was";
        };
        game.restartGame();
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 12);
        EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 2, 8), -1);
    }
}
