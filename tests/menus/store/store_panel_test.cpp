/*
 * Plays the store panel inside a running level and reads back gold, tips, the message box and the
 * panel's own counters. Each test builds a game with chosen starting amounts, opens the panel,
 * then taps its nodes or calls its handler directly. Amounts are read from the game manager as
 * well as from the labels, so a purchase that reaches only one of the two is caught.
 */
#include "menus/store/storePanel.h"
#include "tests/menus/store/shop_level.h"

namespace {
constexpr const char* kStore = "Canvas_ui/Root/storePanel(Clone)";

struct Store : ShopLevel {
    using ShopLevel::ShopLevel;
    // Half a second passes before the panel is used; the tests tap and read it straight after this
    // call.
    void open() {
        gm().showStore();
        advance(0.5);
    }
    void tapStore(const std::string& node) {
        tap(std::string(kStore) + "/Root/" + node);
        frames(1);
    }
    std::string shownGold() { return text(std::string(kStore) + "/Root/gold/value"); }
    std::string shownTips() { return text(std::string(kStore) + "/Root/tips/value"); }
    // Dereferences the component directly, so it may be called only while the panel exists.
    storePanel& panel() { return *get(kStore).getComponent<storePanel>(); }
};
} // namespace

TEST(Store, SixTipsCostThirtyGoldAndShortGoldChangesNothing) {
    struct Case {
        int gold;
        const char* node;
        bool bought;
    };
    // 45 gold taps the row itself instead of its button and must leave 15; 29 is one short, so
    // gold and tips must stay at 29 and 2.
    for (const Case c : {Case{30, "Tips6/btn", true}, Case{45, "Tips6", true}, Case{29, "Tips6/btn", false}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " " + c.node);
        Store game(c.gold, 2);
        game.open();
        EXPECT_EQ(game.shownGold(), std::to_string(c.gold));
        EXPECT_EQ(game.shownTips(), "2");
        game.tapStore(c.node);
        EXPECT_EQ(game.gold(), c.bought ? c.gold - 30 : c.gold);
        EXPECT_EQ(game.tips(), c.bought ? 8 : 2);
        EXPECT_EQ(game.shownGold(), std::to_string(game.gold())) << "the counters follow";
        EXPECT_EQ(game.shownTips(), std::to_string(game.tips()));
        ASSERT_TRUE(game.boxShown());
        EXPECT_EQ(game.boxTitle(), Store::row(c.bought ? 517 : 26));
        EXPECT_EQ(game.boxText(), Store::row(c.bought ? 522 : 515));
        EXPECT_TRUE(game.alive(kStore)) << "the store stays open";
    }
}

TEST(Store, VideoPaysThreeGoldOnceAndTheCountersFollow) {
    Store game(4);
    game.open();
    game.tapStore("WatchVideo");
    // Two reports arrive before the video has even ended, and watchVideo then brings its own. The
    // sum still has to be 4 + 3 = 7, one payment for one video.
    game.ads().grantReward(Store::rewardId());
    game.ads().grantReward(Store::rewardId()); // reported twice
    game.watchVideo();
    EXPECT_EQ(game.gold(), 7);
    EXPECT_EQ(game.shownGold(), "7");
    EXPECT_EQ(game.boxTitle(), Store::row(26));
    EXPECT_EQ(game.boxText(), "恭喜获得3法郎！");

    // A video bought elsewhere while the store is open shows here too.
    game.closeBox();
    // setGoldCount takes the amount to add, not the new total: 7 + 10 gives the 17 expected below.
    game.gm().setGoldCount(10);
    EXPECT_EQ(game.shownGold(), "17");
}

TEST(Store, ClosingAtOnceAsksForAFullScreenAdAndClosingAfterABuyDoesNot) {
    for (bool pressedFirst : {false, true}) {
        SCOPED_TRACE(pressedFirst);
        Store game(0);
        // Counted before opening, because other parts of the level may listen too; only the
        // difference the panel makes is compared.
        const size_t goldListeners = game.gm().goldChangeCall.size();
        const size_t tipListeners = game.gm().tipsCountChange.size();
        game.open();
        EXPECT_EQ(game.gm().goldChangeCall.size(), goldListeners + 1);
        EXPECT_TRUE(game.panel().isShowReward);
        if (pressedFirst) {
            // With no gold this press buys nothing, yet it is enough to stop the full-screen ad on
            // closing.
            game.tapStore("Tips6");
            game.closeBox();
        }
        game.log().clear();
        game.tapStore("Close");
        game.tapStore("Close"); // inert while it closes
        EXPECT_EQ(game.log().contains("进商城啥都不干，就想跑，没门!!!!"), !pressedFirst);
        EXPECT_EQ(game.log().contains("Developer ShowFullscreenVideo"), !pressedFirst);
        EXPECT_EQ(game.log().contains("点击了其他按钮,这回放过你"), pressedFirst);
        game.advance(0.4);
        EXPECT_FALSE(game.alive(kStore));
        EXPECT_EQ(game.gm().goldChangeCall.size(), goldListeners) << "its listeners went with it";
        EXPECT_EQ(game.gm().tipsCountChange.size(), tipListeners);
    }
}

TEST(Store, GoldForTipsSellsOnlyItsThreeCounts) {
    struct Case {
        int tip;
        int gold;
        int goldAfter;
        int tipsAfter;
        bool shortBox;
    };
    // The sold counts cost 30, 60 and 120 gold, so 125 leaves 5 after 30 tips. At 59 gold, 13 tips
    // bring up the shortage box with callbacks, while 7, 0 and -6 are no goods at all: they leave
    // a log line and change neither amount.
    const Case cases[] = {
        {6, 30, 0, 6, false},    {13, 60, 0, 13, false}, {30, 125, 5, 30, false}, {13, 59, 59, 0, true},
        {7, 500, 500, 0, false}, {0, 10, 10, 0, false},  {-6, 10, 10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        Store game(c.gold);
        game.open();
        game.log().clear();
        game.panel().changeGoldToTip(c.tip);
        game.frames(1);
        EXPECT_EQ(game.gold(), c.goldAfter);
        EXPECT_EQ(game.tips(), c.tipsAfter);
        EXPECT_EQ(game.alive("Canvas_ui/Root/messageBoxHaveCB(Clone)"), c.shortBox);
        const bool sold = c.tipsAfter > 0;
        EXPECT_EQ(game.boxShown(), sold);
        if (sold) {
            EXPECT_EQ(game.boxText(), Store::row(518));
        }
        if (!sold && !c.shortBox) {
            EXPECT_TRUE(game.log().contains("商店没有这个提示数量"));
        }
    }
}
