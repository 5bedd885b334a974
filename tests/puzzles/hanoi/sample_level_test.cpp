/*
 * Plays the two disc towers of the hidden room inside the real level, through its hotspots and
 * close-ups. One has to be stacked on the middle peg, the other is carried sideways for gold.
 * Towers adds peg taps and disc counts to HiddenRoom, whose constructor has already walked to the
 * room.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/hidden_room.h"
#include "core/state/GameManager.h"
#include "engine/services/json_analytics.h"

namespace {

struct Towers : HiddenRoom {
    void moves(const std::string& view, const std::string& pairs) {
        // Each digit is one tap, so "13" selects on peg 1 and drops on peg 3. The short settle
        // keeps thirty taps at 1.5 seconds of game time.
        for (char p : pairs) tapView(view + "/btn/" + std::string(1, p), 0.05);
    }
    int discs(const std::string& view, int peg) {
        return get(std::string(kRoot) + view + "/root/" + std::to_string(peg)).childCount();
    }
};

} // namespace

TEST(HiddenRoomTowers, TheTowerOnTheMiddlePegOpens) {
    Towers game;
    game.open(6);
    ASSERT_EQ(game.top(), "s5_guizi6");
    game.moves("s5_guizi6/tower", "13");
    EXPECT_EQ(game.discs("s5_guizi6/tower", 1), 2) << "3 never lands on 1";
    game.moves("s5_guizi6/tower", "313212132123131232312132131232");
    EXPECT_TRUE(game.shown("s5_guizi6/done"));
    EXPECT_FALSE(game.shown("s5_guizi6/tower"));
    EXPECT_EQ(game.step(6), 1);
}

TEST(HiddenRoomTowers, TheTavernTowerMovesForGoldAndRecordsItsSide) {
    Towers game;
    auto& gm = GameManager::GetInstance();
    // Enough for one move at 10 but not for two: the 2 left over make the second one fail.
    gm.setGoldCount(12 - gm.getGoldCount());
    game.open(10);
    ASSERT_EQ(game.top(), "s5_guizi10");
    game.tapView("s5_guizi10/tavern/Move_L");
    EXPECT_EQ(gm.getGoldCount(), 2);
    EXPECT_EQ(game.discs("s5_guizi10/tavern", 1), 6);
    auto& sql = SQLManager::GetInstance();
    EXPECT_TRUE(sql.GetOPState("g1_s18_guizi1_1", 1, 18, false));
    game.tapView("s5_guizi10/tavern/Move_R");
    EXPECT_EQ(gm.getGoldCount(), 2) << "short of gold";
    EXPECT_EQ(game.discs("s5_guizi10/tavern", 1), 6);
    ASSERT_NE(game.find("Canvas_ui/Root/messageBoxHaveCB(Clone)"), nullptr);
    auto events = game.analytics().of("game", "event");
    // Other events may come earlier, so only the latest is compared.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "酒馆房间-汉诺塔");
    EXPECT_EQ(events.back()["params"], nlohmann::ordered_json({{"移到左边", "使用法郎跳过"}}));
}
