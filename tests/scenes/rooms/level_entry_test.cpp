#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/tutorial/GuideManager.h"
#include "engine/storage/prefs.h"

using eng::Prefs;

// A saved room or view that the level's content does not have (a damaged or foreign save): the
// level opens in a room the player can play, says what it could not find, and the next start
// finds a good save.
TEST(LevelEntry, ASavedRoomOrViewTheLevelLacksFallsBackWithAWarning) {
    struct Case {
        const char* what;
        int room;
        const char* view;
        const char* opens; // the view on top
        const char* warning;
    };
    const Case cases[] = {
        {"a room number out of range", 2147483647, "", "scene1", "saved room 2147483647 (\"curScene_1\")"},
        {"a negative room number", -3, "", "scene1", "saved room -3"},
        {"a room this level does not have", 3, "", "scene1", "saved room 3"},
        {"a close-up this level does not have", 5, "s5_guizi99", "scene5", "saved view \"s5_guizi99\""},
        {"a view outside the level's folder", 5, "../../Prefs/public/reData", "scene5", "saved view \"../../"},
        {"both", 2147483647, "s5_guizi99", "scene1", "saved room 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game;
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
        Prefs::setInt("curLevel", 1);
        Prefs::setInt("curScene_1", c.room);
        Prefs::setString("curSceneTX_1", c.view);
        game.restartGame();
        game.log().clear();
        game.enterLevel(1);
        EXPECT_EQ(GameHarness::topView(), c.opens);
        ASSERT_NE(game.find(std::string("Canvas_scene/PanelRoot/") + c.opens), nullptr);
        EXPECT_TRUE(game.find(std::string("Canvas_scene/PanelRoot/") + c.opens)->activeInHierarchy());
        bool warned = false;
        for (const auto& line : game.log().lines())
            warned = warned || (line.level == eng::LogLevel::Warning && line.text.find(c.warning) != std::string::npos);
        EXPECT_TRUE(warned) << "a warning naming " << c.warning;

        game.restartGame();
        game.log().clear();
        game.enterLevel(1);
        EXPECT_EQ(GameHarness::topView(), c.opens) << "the next start resumes where the player was put";
        EXPECT_FALSE(game.log().contains("is not in the level's content"));
    }
}
