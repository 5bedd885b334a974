// The shipped game is built without the testers' debug panels: this test links exactly what the
// game executable links when the debug option is off.
#include <gtest/gtest.h>

#include "core/panels/PanelManager.h"
#include "engine/object/reflect.h"
#include "tests/support/game_harness.h"

TEST(ReleaseBuild, HoldsNoDebugPanels) {
    for (const char* type : {"dbugPanel", "Dbug_load", "DBug_loadTX", "DBug_getitem", "Cheat"})
        EXPECT_EQ(eng::Registry::byName(type), nullptr) << type << " is in the shipped game";

    GameHarness game;
    EXPECT_EQ(PanelManager::GetInstance().LoadOther("Prefabs/DBug_load", game.find("Canvas_ui/Root")), nullptr)
        << "its template cannot be built";
    game.enterLevel(1);
    game.advance(0.5);
    EXPECT_EQ(game.find("Canvas_ui/Root/dbugPanel(Clone)"), nullptr) << "no debug bar over the level";
}
