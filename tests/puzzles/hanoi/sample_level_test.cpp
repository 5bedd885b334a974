/*
 * Plays two disc towers of the sample level through the real rooms, by tapping pegs, and checks
 * what follows from where a tower ends up: an opened close-up, a saved step, spent gold, an
 * analytics event or an opened cask. The tests enter through HiddenRoom and go down to the cellar
 * for the tavern tower. Close-ups are left and reopened between steps, so a cask is judged by how
 * it looks on a new visit.
 */
#include <gtest/gtest.h>

#include "tests/puzzles/hidden_room.h"
#include "core/state/GameManager.h"
#include "engine/storage/prefs.h"
#include "engine/services/json_analytics.h"

namespace {

// Adds peg handling to the room fixture; view is the node that holds both "btn" (the tap targets)
// and "root" (the pegs).
struct Towers : HiddenRoom {
    void moves(const std::string& view, const std::string& pairs) {
        // The digits are read in twos, source peg then target peg, with one tap per digit: "13"
        // picks up from peg 1 and drops on peg 3.
        for (char p : pairs) tapView(view + "/btn/" + std::string(1, p), 0.05);
    }
    // Moves the tower of `count` discs from peg `from` to peg `to` by hand, one legal move at a time.
    void shift(const std::string& view, int count, int from, int to) {
        // Clears the smaller discs to the spare peg, moves the largest, then brings the others
        // back on top. Two discs from peg 2 to peg 1 give 23, 21, 31; in general it takes 2^count
        // - 1 moves, so 63 for six discs.
        if (count == 0) return;
        // The pegs are 1, 2 and 3, which add up to 6: going from 2 to 1 leaves 3. from and to must
        // differ.
        const int spare = 6 - from - to;
        shift(view, count - 1, from, spare);
        moves(view, std::to_string(from) + std::to_string(to));
        shift(view, count - 1, spare, to);
    }
    // Counts the children of the peg's node, so it relies on discs being parented to the peg they
    // stand on.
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
    // Thirty digits, so fifteen moves, the last of them from peg 3 to the middle peg.
    game.moves("s5_guizi6/tower", "313212132123131232312132131232");
    EXPECT_TRUE(game.shown("s5_guizi6/done"));
    EXPECT_FALSE(game.shown("s5_guizi6/tower"));
    // Opening the view also saves step 6 of the room.
    EXPECT_EQ(game.step(6), 1);
}

TEST(HiddenRoomTowers, TheTavernTowerMovesForGoldAndRecordsItsSide) {
    Towers game;
    auto& gm = GameManager::GetInstance();
    // setGoldCount adds its argument to the balance, so passing the difference leaves exactly 12.
    // One paid move at 10 then leaves 2, too little for a second.
    gm.setGoldCount(12 - gm.getGoldCount());
    game.cellar();
    game.openInCellar(1);
    ASSERT_EQ(game.top(), "s18_guizi1");
    game.tapView("s18_guizi1/tavern/Move_L");
    EXPECT_EQ(gm.getGoldCount(), 2);
    EXPECT_EQ(game.discs("s18_guizi1/tavern", 1), 6);
    auto& sql = SQLManager::GetInstance();
    EXPECT_TRUE(sql.GetOPState("g1_s18_guizi1_1", 1, 18, false));
    game.tapView("s18_guizi1/tavern/Move_R");
    EXPECT_EQ(gm.getGoldCount(), 2) << "short of gold";
    EXPECT_EQ(game.discs("s18_guizi1/tavern", 1), 6);
    ASSERT_NE(game.find("Canvas_ui/Root/messageBoxHaveCB(Clone)"), nullptr);
    auto events = game.analytics().of("game", "event");
    ASSERT_FALSE(events.empty());
    // Read after the refused move to the right: the newest event is still the paid move to the
    // left.
    EXPECT_EQ(events.back()["name"], "酒馆房间-汉诺塔");
    EXPECT_EQ(events.back()["params"], nlohmann::ordered_json({{"移到左边", "使用法郎跳过"}}));
}

// The tower stood on a side opens that side's cask in the cellar, with francs in it; the other cask
// stays shut, and the cask closes again once the tower leaves its side.
TEST(HiddenRoomTowers, TheTavernTowerOnASideOpensThatSidesCask) {
    Towers game;
    auto& gm = GameManager::GetInstance();
    game.cellar();
    ASSERT_EQ(game.top(), "scene18");
    game.openInCellar(2);
    ASSERT_EQ(game.top(), "s18_guizi2");
    EXPECT_FALSE(game.shown("s18_guizi2/open")) << "shut while the tower stands in the middle";
    game.back();

    // Noted before the tower is touched, as the base for both the free moves and the 15 francs
    // found later.
    const int gold = gm.getGoldCount();
    game.openInCellar(1);
    game.shift("s18_guizi1/tavern", 6, 2, 1);
    EXPECT_EQ(game.discs("s18_guizi1/tavern", 1), 6);
    EXPECT_EQ(gm.getGoldCount(), gold) << "moved by hand, for nothing";
    game.back();
    game.openInCellar(2);
    ASSERT_TRUE(game.shown("s18_guizi2/open"));
    ASSERT_TRUE(game.canTap(std::string(Board::kRoot) + "s18_guizi2/open/coin"));
    // Tapping the coin opens a panel; the francs are paid through that panel's button.
    game.tapView("s18_guizi2/open/coin", 0.5);
    game.tap("Canvas_ui/Root/getCoinPanel(Clone)/root/getBtn");
    game.advance(0.6);
    EXPECT_EQ(gm.getGoldCount(), gold + 15);
    game.tap("Canvas_ui/Root/messageBox(Clone)/root/ok"); // the reward message
    game.advance(0.5);
    EXPECT_FALSE(game.shown("s18_guizi2/open/coin")) << "taken";
    game.back();
    game.openInCellar(3);
    EXPECT_FALSE(game.shown("s18_guizi3/open"));
    game.back();

    game.openInCellar(1);
    game.moves("s18_guizi1/tavern", "12"); // the smallest disc off the left peg
    game.back();
    game.openInCellar(2);
    EXPECT_FALSE(game.shown("s18_guizi2/open")) << "shut again";
    game.back();

    game.restartGame();
    game.enter();
    game.cellar();
    game.openInCellar(1);
    // Fetched again after the restart instead of reusing gm from the earlier run.
    auto& gm2 = GameManager::GetInstance();
    const int held = gm2.getGoldCount();
    game.tapView("s18_guizi1/tavern/Move_R");
    // Moves the tower from the state left before the restart, at the usual price of 10.
    EXPECT_EQ(gm2.getGoldCount(), held - 10);
    game.back();
    game.openInCellar(3);
    ASSERT_TRUE(game.shown("s18_guizi3/open"));
    EXPECT_TRUE(game.canTap(std::string(Board::kRoot) + "s18_guizi3/open/coin")) << "each cask has its own francs";
}
