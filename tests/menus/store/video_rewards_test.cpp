/*
 * Covers the places besides the store where a video earns gold or tips: the found-francs panel,
 * the mail panel, the watch-a-video panel, a talk option and the button that offers a video. The
 * fake ad service lets a test decide whether a video is ready and when its reward is reported,
 * even after the panel that asked for it has gone. The recurring rule is that one viewing pays
 * once, however often it is reported. Balances are read from the game state, and the message box
 * confirms the amount.
 */
#include "core/panels/PanelManager.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/resources.h"
#include "engine/services/json_analytics.h"
#include "menus/store/MailPanel.h"
#include "menus/store/TalkToWatchVideo.h"
#include "menus/store/getCoinPanel.h"
#include "menus/store/showADMoveImage.h"
#include "tests/menus/store/shop_level.h"

namespace {
constexpr const char* kCoin = "Canvas_ui/Root/getCoinPanel(Clone)";
constexpr const char* kAdPanel = "Canvas_ui/Root/ADPanel(Clone)";
constexpr const char* kNoAds = "Canvas_ui/Root/NoAdsPanel(Clone)";

struct Rewards : ShopLevel {
    using ShopLevel::ShopLevel;
    // count is the plain amount and times the multiple a video pays, so (5, 2) offers 5 at once or
    // 10 after a video.
    void openCoins(int count, int times) {
        gm().showGetCoinPanel(count, times);
        advance(0.5);
    }
    int sounds(const std::string& path) { return engine().ext<eng::AudioSystem>().recorder().count(path); }
};
} // namespace

TEST(FoundFrancs, ShowsTheAmountAndPaysItOnceForADoubleTap) {
    Rewards game(1);
    game.openCoins(5, 2);
    EXPECT_EQ(game.text(std::string(kCoin) + "/root/coinCount"), "+5");
    EXPECT_EQ(game.text(std::string(kCoin) + "/root/double/getNum"), "2");
    EXPECT_EQ(game.sounds("music/wup/发现法郎音效"), 1);
    game.tap(std::string(kCoin) + "/root/getBtn");
    // The reward box covers the panel at once; a second tap that still reaches it does nothing.
    auto& panel = *game.get(kCoin).getComponent<getCoinPanel>();
    panel.click(panel.getBtn.get());
    panel.click(panel.doubleGetBtn.get());
    // Had the ignored tap on the double button started a video, its reward would land here. Gold
    // at 1 + 5 = 6 shows that only the first tap paid.
    game.watchVideo();
    EXPECT_EQ(game.gold(), 6);
    EXPECT_EQ(game.boxText(), "恭喜获得5法郎！");
    EXPECT_EQ(game.sounds("music/wup/收银机"), 1);
    EXPECT_EQ(game.sounds("music/btnCommon"), 0) << "the panel plays no button sound";
    game.advance(0.5);
    EXPECT_FALSE(game.alive(kCoin));
}

TEST(FoundFrancs, VideoPaysTheMultipleOnceEvenWhenTheRewardIsReportedTwice) {
    Rewards game;
    game.openCoins(5, 2);
    game.tap(std::string(kCoin) + "/root/doubleGetBtn");
    EXPECT_TRUE(game.alive(kCoin)) << "open until the reward comes";
    // With the report from the video's end the reward can arrive three times, yet the total must
    // be 5 * 2 = 10, not 20 or 30.
    game.ads().grantReward(Rewards::rewardId());
    game.ads().grantReward(Rewards::rewardId());
    game.watchVideo();
    EXPECT_EQ(game.gold(), 10);
    EXPECT_EQ(game.boxText(), "恭喜获得10法郎！");
    // The panel still exists right after paying, so the plain button is pressed directly to prove
    // it cannot add another 5.
    auto& panel = *game.get(kCoin).getComponent<getCoinPanel>();
    panel.click(panel.getBtn.get()); // paid: inert while it closes
    game.advance(0.5);
    EXPECT_EQ(game.gold(), 10);
    EXPECT_FALSE(game.alive(kCoin));
}

TEST(FoundFrancs, WithoutAVideoThePlainAmountCanStillBeTaken) {
    Rewards game;
    game.openCoins(5, 3);
    // A failed try for the video must not mark the panel as paid: the notice opens over it, and
    // once that is closed the plain 5 can still be collected.
    game.setVideoReady(false);
    game.tap(std::string(kCoin) + "/root/doubleGetBtn");
    EXPECT_TRUE(game.alive(kNoAds));
    EXPECT_EQ(game.gold(), 0);
    game.tap(std::string(kNoAds) + "/root/close");
    game.advance(0.5);
    game.tap(std::string(kCoin) + "/root/getBtn");
    EXPECT_EQ(game.gold(), 5);
}

TEST(FoundFrancs, ARewardAfterThePanelIsGoneStillPaysOnce) {
    Rewards game;
    game.openCoins(4, 3);
    game.tap(std::string(kCoin) + "/root/doubleGetBtn");
    // The reward must not rely on the panel object. It still has to know the amount and the
    // multiple, 4 * 3 = 12, and show the message box.
    game.world().destroy(game.find(kCoin)); // the level is left while the video plays
    game.frames(1);
    ASSERT_FALSE(game.alive(kCoin));
    game.watchVideo();
    EXPECT_EQ(game.gold(), 12);
    EXPECT_EQ(game.boxText(), "恭喜获得12法郎！");
}

TEST(FoundFrancs, AnOutOfRangeMultipleIsRefused) {
    Rewards game(3);
    // The product is 2^20 * 2^12 = 2^32, too large for a 32-bit int. Cut to 32 bits it would be 0
    // and leave the gold at 3 as well, so the log line is what tells a refusal from a payment of
    // nothing.
    game.openCoins(1 << 20, 1 << 12);
    game.tap(std::string(kCoin) + "/root/doubleGetBtn");
    game.watchVideo();
    EXPECT_EQ(game.gold(), 3);
    EXPECT_TRUE(game.log().contains("out of range"));
}

TEST(MailPanel, AVideoGivesOneTipOnceAndBothWaysOutHideTheMailButton) {
    // Both ways out share the same checks: the video adds one tip, plain closing adds none, and
    // either one hides the mail button.
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch);
        Rewards game;
        game.advance(0.5);
        const std::string mail = std::string(ShopLevel::kHud) + "mailBtn";
        ASSERT_TRUE(game.shown(mail));
        game.gm().showMailPanel();
        game.advance(0.5);
        const std::string panel = "Canvas_ui/Root/MailPanel(Clone)";
        ASSERT_TRUE(game.alive(panel)) << "beside the HUD, under its parent";
        if (watch) {
            game.tap(panel + "/root/videoBtn");
            // Reported here and again when the video ends, for one tip in total.
            game.ads().grantReward(Rewards::rewardId());
            game.watchVideo();
        } else {
            game.tap(panel + "/root/close");
        }
        game.tap(panel + "/root/close"); // inert while it closes
        game.advance(0.4);
        EXPECT_FALSE(game.alive(panel));
        EXPECT_EQ(game.tips(), watch ? 1 : 0);
        EXPECT_FALSE(game.shown(mail)) << "paced: away for a while";
    }
}

TEST(MailPanel, ARewardThatComesAfterItClosedStillPaysItsTipOnce) {
    Rewards game;
    game.gm().showMailPanel();
    game.advance(0.5);
    const std::string panel = "Canvas_ui/Root/MailPanel(Clone)";
    game.tap(panel + "/root/videoBtn");
    auto& mail = *game.get(panel).getComponent<MailPanel>();
    mail.onClick(mail.close_btn1.get()); // closed while the video plays
    game.advance(0.5);
    // The panel has to be gone before the first report, otherwise the test would only repeat the
    // ordinary case.
    ASSERT_FALSE(game.alive(panel));
    game.ads().grantReward(Rewards::rewardId());
    game.ads().grantReward(Rewards::rewardId());
    game.watchVideo();
    EXPECT_EQ(game.tips(), 1);
}

TEST(MailPanel, ClosesWithoutAPacingComponent) {
    Rewards game;
    // Removed before the mail panel opens, so closing has to cope with the component being absent.
    // The mail button then stays visible.
    game.world().destroy(game.find(std::string(ShopLevel::kHud) + "showAdManager"));
    game.frames(1);
    game.gm().showMailPanel();
    game.advance(0.5);
    game.tap("Canvas_ui/Root/MailPanel(Clone)/root/close");
    game.advance(0.5);
    EXPECT_FALSE(game.alive("Canvas_ui/Root/MailPanel(Clone)"));
    EXPECT_TRUE(game.shown(std::string(ShopLevel::kHud) + "mailBtn")) << "nothing paces it";
}

TEST(WatchAVideoPanel, ModalPaysThreeGoldWithItsAnalyticsAndOpensTheStore) {
    Rewards game(2);
    game.gm().showSDPanel();
    game.frames(2);
    // This flag is static and outlives the panel, so both ways out, by reward and by the store
    // button, have to lower it again.
    EXPECT_TRUE(PanelManager::isUiShow);
    EXPECT_EQ(game.text(std::string(kAdPanel) + "/root/gold/value"), "2");
    game.tap(std::string(kAdPanel) + "/root/pjBtn");
    EXPECT_TRUE(game.alive(kAdPanel)) << "the rating button only sounds";
    game.tap(std::string(kAdPanel) + "/root/lookVedioBtn");
    game.ads().grantReward(Rewards::rewardId());
    game.watchVideo();
    EXPECT_EQ(game.gold(), 5);
    EXPECT_FALSE(game.alive(kAdPanel));
    EXPECT_FALSE(PanelManager::isUiShow);
    EXPECT_EQ(game.boxText(), "恭喜获得3法郎！");
    // The reward was reported twice, but only one analytics event may be sent, just as the gold
    // rises only once from 2 to 5.
    const auto rewards = game.analytics().of("game", "reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].dump().find("看视频奖励") != std::string::npos, true);

    // Opened again because the paid video closed it; this round leaves through the store button.
    game.gm().showSDPanel();
    game.frames(2);
    game.tap(std::string(kAdPanel) + "/root/storeBtn");
    EXPECT_FALSE(game.alive(kAdPanel));
    EXPECT_TRUE(game.alive("Canvas_ui/Root/storePanel(Clone)"));
    EXPECT_FALSE(PanelManager::isUiShow);
}

TEST(TalkToWatchVideo, OffersItsTalkOncePerObjectNameAndTheSecondOptionGivesATip) {
    Rewards game;
    // The talk id is set before the frame runs, after which the talk is expected to be on screen.
    auto place = [&](const char* name) {
        eng::GameObject* o = game.world().create(name, game.find("Canvas_scene/PanelRoot"));
        o->addComponent<TalkToWatchVideo>()->talkID = 215;
        game.frames(1);
    };
    place("butler");
    // The mark is saved under a key made of AdsTalk and the object's name, so a second object
    // called butler counts as already served.
    EXPECT_EQ(eng::Prefs::getInt("AdsTalkbutler"), 1);
    EXPECT_TRUE(game.alive("Canvas_ui/Root/talkPanel(Clone)"));
    // The first talk is removed so that a panel found later could only come from the second
    // object.
    game.world().destroy(game.find("Canvas_ui/Root/talkPanel(Clone)"));
    game.frames(1);
    place("butler");
    EXPECT_FALSE(game.alive("Canvas_ui/Root/talkPanel(Clone)")) << "a name offers its talk once";

    // Watching a video after the first option gives nothing, which shows that this option leaves
    // no reward waiting. Only the second one turns the viewing into a tip.
    TalkToWatchVideo::choose(1);
    game.watchVideo();
    EXPECT_EQ(game.tips(), 0);
    TalkToWatchVideo::choose(2);
    game.watchVideo();
    EXPECT_EQ(game.tips(), 1);
}

TEST(ShowADMoveImage, ShowsItsButtonOnlyWhileAVideoIsReady) {
    Rewards game;
    eng::GameObject* offer = game.world().create("offer", game.find("Canvas_ui/Root"));
    eng::GameObject* button = game.world().create("Button", offer);
    offer->addComponent<showADMoveImage>();
    // Slightly over a second, enough for one check. Later 0.5 s is too short for the next check,
    // and 0.6 s more brings it to 1.1 s and past it.
    game.advance(1.1);
    EXPECT_TRUE(button->activeSelf());
    game.setVideoReady(false);
    game.advance(0.5);
    EXPECT_TRUE(button->activeSelf()) << "tested once a second";
    game.advance(0.6);
    EXPECT_FALSE(button->activeSelf());
    // At level 0 the check changes nothing, so the button stays hidden although a video is ready
    // again.
    GameManager::cur_level = 0; // the home menu leaves it as it is
    game.setVideoReady(true);
    game.advance(1.1);
    EXPECT_FALSE(button->activeSelf());
}
