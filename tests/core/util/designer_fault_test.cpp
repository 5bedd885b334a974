// Faults in designer data met while playing: one warning form naming the file and the node, once
// per node and message; the shipped content must print none.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/util/DesignerFault.h"
#include "engine/base/statics.h"
#include "tests/support/game_harness.h"

// Four calls give three warnings: the repeat of a node and message pair is dropped, while a new
// message on the same node or the same message on another node still prints. The allowance comes
// first because a harness otherwise fails its test over such a warning.
TEST(DesignerFault, NamesTheFileAndTheNodeAndSpeaksOncePerNodeAndMessage) {
    GameHarness game;
    game.allowContentWarnings();
    eng::GameObject& tables = game.get("textTables");
    designerFault(tables, "no such item \"g1_nothing\"");
    designerFault(tables, "no such item \"g1_nothing\"");
    designerFault(tables, "no such item \"g1_other\"");
    designerFault(game.get("Canvas_ui"), "no such item \"g1_nothing\"");
    std::vector<std::string> warnings;
    for (const auto& l : game.log().lines())
        if (l.level == eng::LogLevel::Warning) warnings.push_back(l.text);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "scenes/home.json: node \"textTables\": no such item \"g1_nothing\"",
                  "scenes/home.json: node \"textTables\": no such item \"g1_other\"",
                  "scenes/home.json: node \"Canvas_ui\": no such item \"g1_nothing\"",
              }));
    // The earlier three plus this one make four: the restart forgets what was already said, but
    // the harness keeps the list it collected.
    game.restartGame(); // a fresh run says it again
    designerFault(game.get("textTables"), "no such item \"g1_nothing\"");
    EXPECT_EQ(game.contentWarnings().size(), 4u);
}

TEST(DesignerFault, ARunOfTheShippedContentThatPrintsOneFailsItsTest) {
    // The harness lives inside the statement, so a failure raised as it is destroyed is still
    // caught.
    EXPECT_NONFATAL_FAILURE(
        {
            GameHarness game;
            designerFault(game.get("textTables"), "no such item \"g1_nothing\"");
        },
        "the shipped content printed 1 content warning(s):\n  scenes/home.json: node \"textTables\"");
    GameHarness game;
    game.allowContentWarnings();
    designerFault(game.get("textTables"), "no such item \"g1_nothing\"");
}
