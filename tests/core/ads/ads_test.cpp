/*
 * Drives the game's advertising against a fake ad service that records the calls it gets and lets
 * a test decide when loads succeed and when videos end, pay or close. The game reaches the service
 * in two ways: PXADManager loads and shows directly, while AdvertisementManager is the facade used
 * by the game, which opens a popup when no video is ready and leaves several of its calls without
 * effect. The fake answers a load when frames run, so a test steps a frame before it relies on the
 * next ad. Call counts run from start-up unless clearCalls resets them, which is why some expected
 * numbers include the preloads.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/ads/AdvertisementManager.h"
#include "core/state/GameManager.h"
#include "core/state/GameStartup.h"
#include "core/ads/PXADManager.h"
#include "engine/scene/resources.h"
#include "engine/services/fake_ad_service.h"
#include "engine/services/services.h"

namespace {
// Objects made from a prefab carry "(Clone)" in their name, so paths to them have to include it.
constexpr const char* kNoAds = "Canvas_ui/Root/NoAdsPanel(Clone)";
constexpr const char* kTestAD = "Canvas_ui/Root/TestAD(Clone)";

// Fetched anew on each use, because some tests replace the settings while the game is running.
const eng::Settings& settings() { return eng::Services::settings(); }
std::string rewardId() { return settings().rewardId; }
std::string interId() { return settings().interstitialId; }
std::string bannerId() { return settings().bannerId; }

// Shortens each call to "name:placement", or to the bare name when it concerns no placement, so
// that a whole sequence can be compared at once.
std::vector<std::string> names(const std::vector<eng::AdCall>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.name + (c.placement.empty() ? "" : ":" + c.placement));
    return out;
}

// A level-free game at its home menu, with the ads set up by the start-up hook.
struct Game : GameHarness {
    Game() { frames(1); } // the preloads answer
    eng::FakeAdService& fake() { return ads(); }
    // Counts the reward actions the game ran.
    std::function<void()> payer(int& paid) {
        // The action holds the counter by reference, so the counter must stay alive for as long as
        // a reward report can still arrive.
        return [&paid] { ++paid; };
    }
    void openTestScreen() {
        // The test screen is not part of the home scene, so it is created under the UI root; the
        // frame after it lets the new objects start before a button is tapped.
        ASSERT_TRUE(eng::Resources::instantiate("Prefabs/TestAD", find("Canvas_ui/Root")));
        frames(1);
    }
    void tapTest(const std::string& button) { tap(std::string(kTestAD) + "/" + button); }
};
} // namespace

TEST(Ads, StartUpInitialisesTheServiceAndPreloadsEveryPlacementOnce) {
    Game game;
    const auto& s = settings();
    // The order is part of the check: the service is set up before init, a placement's listener is
    // in place before its load, and the rewarded placement gets its network settings and custom
    // data before loading.
    const std::vector<std::string> expected = {"loadPlugins",
                                               "setChannel",
                                               "setCustomMap",
                                               "setDebugLog",
                                               "init",
                                               "setListener:" + s.bannerId,
                                               "load:" + s.bannerId,
                                               "setListener:" + s.interstitialId,
                                               "load:" + s.interstitialId,
                                               "clearCached:" + s.rewardId,
                                               "setListener:" + s.rewardId,
                                               "setNetworkSettings:" + s.rewardId,
                                               "setCustomData:" + s.rewardId,
                                               "load:" + s.rewardId};
    EXPECT_EQ(names(game.fake().calls()), expected) << "the empty native id loads nothing";

    // The indexes follow the list above: calls[6] and calls[8] are the banner and interstitial
    // loads, and calls[12] is the rewarded custom data.
    const auto& calls = game.fake().calls();
    EXPECT_EQ(calls[1].detail, "test_channel");
    EXPECT_EQ(calls[2].extras, (eng::AdExtras{{"test_key", "test_data"}}));
    EXPECT_EQ(calls[3].detail, "off");
    EXPECT_EQ(game.fake().appId(), s.adAppId);
    EXPECT_EQ(game.fake().appKey(), s.adAppKey);
    EXPECT_EQ(calls[6].extras, (eng::AdExtras{{eng::kAdBannerWidth, "1136"}, {eng::kAdBannerHeight, "180"}}));
    EXPECT_TRUE(calls[8].extras.empty());
    EXPECT_EQ(calls[12].extras, (eng::AdExtras{{"placement_custom_key", "placement_custom"}}));
    EXPECT_FALSE(game.fake().consentDialogShown());

    const eng::AdNetworkSettings* net = game.fake().networkSettings(s.rewardId);
    ASSERT_NE(net, nullptr);
    // Ten networks with an empty object come first, followed by three with real options, which
    // makes 13. The order is compared as well.
    ASSERT_EQ(net->size(), 13u);
    const char* emptyOnes[] = {"2", "6", "5", "4", "3", "7", "9", "10", "11", "12"};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ((*net)[i], (std::pair<std::string, std::string>{emptyOnes[i], "{}"}));
    EXPECT_EQ((*net)[10].second, R"({"orientation":1,"isSoundEnable":true,"isBackButtonImmediatelyEnable":false})");
    EXPECT_EQ((*net)[11].second, R"({"enableConfirmationDialog":false,"enableResultsDialog":false})");
    EXPECT_EQ((*net)[12].second,
              R"({"requirePermission":true,"orientation":1,"supportDeepLink":true,"rewardName":"金币","rewardCount":1})");

    EXPECT_TRUE(game.log().contains("Developer Develop callback SDK initSuccess"));
    EXPECT_TRUE(game.log().contains("Developer onRewardedVideoAdLoaded------"));
    EXPECT_TRUE(PXADManager::hasRewardADReady());

    // Going into a level loads another scene; the hook ran once.
    game.enterLevel(1);
    EXPECT_EQ(game.fake().count("init"), 1);
    // Scans the log after the level change, so the lines written up to that point are covered too.
    // The account values may reach the service but not the log.
    for (const auto& line : game.log().lines())
        for (const std::string& secret : {s.adAppId, s.adAppKey, s.rewardId, s.bannerId, s.interstitialId})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << "logged an account value: " << line.text;
}

// The dialog needs both conditions, EU traffic and a consent still unknown. A choice already made,
// whichever it was, is not asked for again.
TEST(Ads, ConsentDialogOnlyForEuTrafficWithoutConsent) {
    struct Case {
        bool eu;
        eng::AdConsent consent;
        bool dialog;
    } cases[] = {
        {true, eng::AdConsent::Unknown, true},
        {true, eng::AdConsent::NonPersonalised, false},
        {true, eng::AdConsent::Personalised, false},
        {false, eng::AdConsent::Unknown, false},
    };
    for (const auto& c : cases) {
        // Uses the bare harness, because the traffic and consent have to be set after the hook is
        // installed and before the home scene loads, when the ads are set up; Game has gone past
        // that point by the end of its constructor.
        eng::testing::Harness game;
        GameStartup::install(game.engine());
        game.ads().setEuTraffic(c.eu);
        game.ads().setConsent(c.consent);
        game.loadScene("home");
        EXPECT_EQ(game.ads().consentDialogShown(), c.dialog) << "eu " << c.eu << " consent " << int(c.consent);
        // The rewarded preload goes out whether or not the dialog is shown.
        EXPECT_EQ(game.ads().count("load", settings().rewardId), 1);
    }
}

TEST(Ads, InitFailureIsLoggedAndThePreloadsStillGo) {
    eng::testing::Harness game;
    GameStartup::install(game.engine());
    // The failure must be arranged before the scene loads, since init runs during the load.
    game.ads().failInit("network down");
    game.loadScene("home");
    game.frames(1);
    EXPECT_TRUE(game.log().contains("Developer callback SDK initFail:network down"));
    // One load each for the banner, the interstitial and the rewarded video; the native placement
    // has no id and asks for nothing.
    EXPECT_EQ(game.ads().count("load"), 3);
    EXPECT_TRUE(AdvertisementManager::RewardVideoReady());
}

TEST(Ads, RewardedVideoPlaysPaysOnceAndTheNextIsLoaded) {
    Game game;
    auto& fake = game.fake();
    int paid = 0;
    // Drops the start-up calls, so the load counted after the close can only be the one for the
    // next video.
    fake.clearCalls();
    AdvertisementManager::ShowRewardVideo(game.payer(paid));
    EXPECT_EQ(fake.count("show", rewardId()), 1);
    EXPECT_TRUE(fake.callsNamed("show")[0].extras.empty());
    EXPECT_EQ(game.find(kNoAds), nullptr);
    game.frames(1);
    EXPECT_TRUE(game.log().contains("Developer onRewardedVideoAdPlayStart------"));
    EXPECT_EQ(paid, 0) << "nothing is paid before the reward";

    game.log().clear();
    // One call plays out the rest of the show: the log lines below tell of its end, the reward and
    // the close.
    fake.finishVideo(rewardId());
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(game.log().contains("Developer onRewardedVideoAdPlayEnd------"));
    EXPECT_TRUE(game.log().contains("Developer onReward------"));
    EXPECT_TRUE(game.log().contains("Developer onRewardedVideoAdPlayClosed------isReward:True"));
    EXPECT_EQ(fake.count("load", rewardId()), 1) << "the close loads the next video";

    // The action was used up by the first report, so a second report finds nothing to run. The
    // player must not be paid twice for one video.
    fake.grantReward(rewardId());
    EXPECT_EQ(paid, 1) << "a repeated reward report for the same show pays nothing more";

    // The next video's load is answered during this frame; without it the second show would find
    // nothing ready.
    game.frames(1);
    ASSERT_TRUE(AdvertisementManager::RewardVideoReady());
    int second = 0;
    AdvertisementManager::ShowRewardVideo(game.payer(second));
    fake.grantReward(rewardId());
    EXPECT_EQ(second, 1);
    EXPECT_EQ(paid, 1);
}

// The first video is closed unwatched, so its action is dropped and the single report goes to the
// second show. Closing with true instead, as in the next test, would keep the first action
// waiting.
TEST(Ads, ALateRewardReportPaysTheLatestShow) {
    Game game;
    auto& fake = game.fake();
    int first = 0, second = 0;
    AdvertisementManager::ShowRewardVideo(game.payer(first));
    fake.close(rewardId(), false);
    game.frames(1); // the next one loads
    AdvertisementManager::ShowRewardVideo(game.payer(second));
    fake.grantReward(rewardId());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Rewards are matched to watched shows in order, oldest first. After two shows the first report
// pays the first action (1 and 0), the second report pays the second (1 and 1), and a third finds
// nobody left.
TEST(Ads, EveryWatchedVideoPaysItsOwnActionOnceHoweverLateItsReportComes) {
    Game game;
    auto& fake = game.fake();
    int first = 0, second = 0;
    AdvertisementManager::ShowRewardVideo(game.payer(first));
    fake.close(rewardId(), true); // watched; its reward report is still on the way
    game.frames(1);
    ASSERT_TRUE(AdvertisementManager::RewardVideoReady());
    AdvertisementManager::ShowRewardVideo(game.payer(second));
    fake.grantReward(rewardId()); // the first show's late report
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    fake.grantReward(rewardId()); // the second show's own
    // This time the close comes after the reward. It must not put the paid action back among those
    // waiting, which the stray report below would reveal.
    fake.close(rewardId(), true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    fake.grantReward(rewardId()); // a stray report pays nobody
    EXPECT_EQ(first + second, 2);
}

TEST(Ads, NoVideoReadyOpensTheNoVideoPopupLoadsNothingAndPaysNothing) {
    Game game;
    auto& fake = game.fake();
    fake.setReady(rewardId(), false);
    fake.clearCalls();
    int paid = 0;
    AdvertisementManager::ShowRewardVideo(game.payer(paid));
    // The reference turns false once the object is destroyed, which lets the check after the tap
    // tell a removed popup from one that is merely hidden.
    eng::Ref<eng::GameObject> panel(game.find(kNoAds));
    ASSERT_TRUE(panel);
    EXPECT_EQ(fake.count("show"), 0);
    EXPECT_EQ(fake.count("load"), 0);
    EXPECT_EQ(fake.count("clearCached"), 0);
    EXPECT_TRUE(game.log().contains("Developer isReady video....False"));

    game.advance(0.5);
    game.tap(std::string(kNoAds) + "/root/close");
    game.advance(0.5);
    EXPECT_FALSE(panel) << "the popup closes and is gone";
    EXPECT_EQ(fake.count("hide", bannerId()), 1) << "its disable hides the banner";
    // The refused request must not leave its action behind, or a later report would pay for a
    // video that was not shown.
    fake.grantReward(rewardId());
    EXPECT_EQ(paid, 0);
}

TEST(Ads, PlayFailureLoadsAgainAndPaysNothing) {
    Game game;
    auto& fake = game.fake();
    int paid = 0;
    AdvertisementManager::ShowRewardVideo(game.payer(paid));
    // Cleared after the show, so the one load counted below is the reload caused by the failure.
    fake.clearCalls();
    fake.failPlay(rewardId(), {"-5", "codec"});
    EXPECT_TRUE(game.log().contains("Developer onRewardedVideoAdPlayFail------code:-5---message:codec"));
    EXPECT_EQ(fake.count("load", rewardId()), 1);
    EXPECT_EQ(paid, 0);
}

TEST(Ads, FailedRewardedLoadsRetryThreeTimesThenWaitForAShowRequest) {
    Game game;
    auto& fake = game.fake();
    fake.setReady(rewardId(), false);
    // Twenty failures are more than the loads this test makes (eight), so none succeeds and the
    // retry limit alone ends each round.
    fake.failNextLoads(rewardId(), 20);
    fake.clearCalls();
    EXPECT_FALSE(PXADManager::showRewardAd([] {})) << "not ready: the direct call loads";
    game.frames(10);
    // Ten frames leave room for more attempts, so a count still at 4 shows that the retries have
    // stopped and do not go on with each frame.
    EXPECT_EQ(fake.count("load", rewardId()), 4) << "the first load and three retries";
    EXPECT_TRUE(game.log().contains("Developer onRewardedVideoAdLoadFail------:code-1--message:no fill"));

    // The facade sees that no video is ready and stops there, leaving the retry count as it was.
    AdvertisementManager::ShowRewardVideo([] {});
    game.frames(5);
    EXPECT_EQ(fake.count("load", rewardId()), 4) << "the facade starts no load";

    // A new round begins with a load and three retries, so 4 + 4 makes 8.
    PXADManager::showRewardAd([] {});
    game.frames(10);
    EXPECT_EQ(fake.count("load", rewardId()), 8) << "a direct show request resets the retries";
}

TEST(Ads, OneRewardedLoadAtATime) {
    Game game;
    auto& fake = game.fake();
    // Holding the answers keeps a load under way for as long as the test needs.
    fake.holdLoads(true);
    fake.close(rewardId(), false); // loads the next
    // The first close has already begun a load, so this close and the direct call after it are
    // dropped; otherwise the count would reach 4.
    fake.close(rewardId(), false);
    PXADManager::loadRewardAD();
    EXPECT_EQ(fake.count("load", rewardId()), 2) << "the start-up load and one more";
    fake.finishLoad(rewardId());
    // The answer clears the flag, and only then can another load start.
    EXPECT_FALSE(PXADManager::isLoadRewardAD);
    PXADManager::loadRewardAD();
    EXPECT_EQ(fake.count("load", rewardId()), 3);
}

TEST(Ads, InterstitialRetriesAndReloadsButTheFacadeShowsNothing) {
    Game game;
    auto& fake = game.fake();
    EXPECT_TRUE(AdvertisementManager::FullscreenVideoReady());
    fake.clearCalls();
    int paid = 0;
    // These three facade calls do nothing, even though an interstitial is ready. The reward report
    // further down confirms that the automatic video did not keep its action either.
    AdvertisementManager::ShowFullscreenVideo();
    AdvertisementManager::ShowBanner();
    AdvertisementManager::ShowRewardVideoAuto(game.payer(paid));
    game.frames(2);
    EXPECT_TRUE(fake.calls().empty()) << "nothing shown, nothing loaded";
    fake.grantReward(rewardId());
    EXPECT_EQ(paid, 0);

    // Asked directly, the ad manager does show the interstitial, so the silence above comes from
    // the facade and not from a missing ad.
    EXPECT_TRUE(PXADManager::showInterstitialAd());
    EXPECT_EQ(fake.count("show", interId()), 1);
    game.frames(1);
    fake.close(interId(), false);
    EXPECT_EQ(fake.count("load", interId()), 1) << "closed: the next one loads";

    fake.setReady(interId(), false);
    fake.failNextLoads(interId(), 20);
    EXPECT_FALSE(PXADManager::showInterstitialAd());
    game.frames(10);
    // Counted since clearCalls: one load after the close, one for the refused show and three
    // retries, 1 + 1 + 3 = 5.
    EXPECT_EQ(fake.count("load", interId()), 5) << "one after the close, then a load and three retries";
}

TEST(Ads, TestScreenBannerTakesItsPositionOnlyOnTheFirstShowAndAnyPopupHidesIt) {
    Game game;
    auto& fake = game.fake();
    game.openTestScreen();
    fake.clearCalls();
    // The first show passes the position "bottom"; the direct call after it also asks for a
    // position but passes none, since the banner has already been placed.
    game.tapTest("showBannerAd");
    PXADManager::showBannerAd(true);
    auto shows = fake.callsNamed("showBanner");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].detail, "bottom");
    EXPECT_EQ(shows[1].detail, "") << "later shows pass no position";
    EXPECT_TRUE(fake.bannerVisible());

    GameManager::GetInstance().showNoAdsPanel();
    game.advance(0.5);
    EXPECT_TRUE(fake.bannerVisible()) << "a popup's ShowBanner shows nothing new";
    game.tap(std::string(kNoAds) + "/root/close");
    game.advance(0.5);
    EXPECT_FALSE(fake.bannerVisible()) << "the popup's disable hides the banner";
    // The flag stays true while the banner is hidden, so it cannot be used to tell whether the
    // banner is on the screen.
    EXPECT_TRUE(PXADManager::isShowBanner);

    game.tapTest("gotoMainScenes");
    EXPECT_TRUE(game.log().contains("Developer gotoMainScenes"));
}

TEST(Ads, TestScreenVideoButtonsUseTheAdManagerDirectly) {
    Game game;
    auto& fake = game.fake();
    game.openTestScreen();
    game.frames(1);
    fake.clearCalls();
    game.tapTest("showRewardAD");
    EXPECT_EQ(fake.count("show", rewardId()), 1);
    // The rewarded video is finished before the interstitial is started, so the two shows do not
    // overlap.
    fake.finishVideo(rewardId());
    game.tapTest("showInterAD");
    EXPECT_EQ(fake.count("show", interId()), 1);
    EXPECT_EQ(game.find(kNoAds), nullptr) << "the ad manager opens no popup";

    fake.clearCalls();
    game.log().clear();
    game.tapTest("showNativeAd");
    // The banner is hidden before the native id is looked at, so that call happens even when there
    // is no native ad to show.
    EXPECT_EQ(names(fake.calls()), std::vector<std::string>{"hide:" + bannerId()})
        << "the empty native id: the banner is hidden, nothing else";
    EXPECT_FALSE(game.log().contains("native"));
}

TEST(Ads, NativeAdWithAnIdIsLaidOutAndCleanedAwayByTheBanner) {
    Game game;
    // Changes a copy of the settings and installs it as a whole. It has to be in place before
    // loadNative, which does nothing for an empty id.
    eng::Settings s = settings();
    s.nativeId = "b5f1c0e3b7d2a4";
    eng::Services::setSettings(s);
    auto& fake = game.fake();
    PXADManager::loadNative();
    // The first load is not answered until a frame runs, so this second request is dropped along
    // with its extras.
    PXADManager::loadNative();
    EXPECT_EQ(fake.count("load", s.nativeId), 1) << "one native load at a time";
    EXPECT_EQ(fake.callsNamed("setLocalExtras").size(), 1u);
    game.frames(1);

    ASSERT_TRUE(PXADManager::showNative(false));
    auto layout = fake.nativeLayout();
    ASSERT_TRUE(layout);
    // 640 high: h = 230, s = 46, tw = 1030, th = 11.
    EXPECT_EQ(layout->panel, (eng::AdViewBox{0, 346, 1136, 230, "#ffffff", "#000000", 17}));
    // The inner boxes are measured from the panel's corner. The image starts below the 46-high
    // icon and is 184 high, filling the 230. The texts start right of the icon at 46 and end at 46
    // + 1030 = 1076, where the 60-wide logo begins and reaches the full 1136.
    EXPECT_EQ(layout->appIcon, (eng::AdViewBox{0, 0, 46, 46, "#ffffff", "#000000", 34}));
    EXPECT_EQ(layout->mainImage, (eng::AdViewBox{0, 46, 1136, 184, "#ffffff", "#000000", 17}));
    EXPECT_EQ(layout->title, (eng::AdViewBox{46, 0, 1030, 11, "#ffffff", "#000000", 14}));
    EXPECT_EQ(layout->description, (eng::AdViewBox{46, 11, 1030, 11, "#ffffff", "#777777", 10}));
    EXPECT_EQ(layout->callToAction, (eng::AdViewBox{46, 22, 1030, 20, "#ff21bcab", "#ffffff", 15}));
    EXPECT_EQ(layout->adLogo, (eng::AdViewBox{1076, 0, 60, 30, "#ffffff", "#000000", 17}));
    EXPECT_EQ(PXADManager::nativeLayout(true, 1136, 640).panel.y, 0);
    EXPECT_TRUE(PXADManager::isShowNativeAD);

    fake.clearCalls();
    // Showing the banner first takes the native ad away and loads its successor, extras before
    // load, and then shows the banner, so the two are not on the screen together.
    PXADManager::showBannerAd(false);
    EXPECT_EQ(names(fake.calls()),
              (std::vector<std::string>{"hide:" + s.nativeId, "setLocalExtras:" + s.nativeId, "load:" + s.nativeId,
                                        "showBanner:" + bannerId()}));
    EXPECT_FALSE(PXADManager::isShowNativeAD);
}

TEST(Ads, EmptyRewardIdMeansNoVideoAndTheNoVideoPopup) {
    Game game;
    eng::Settings s = settings();
    // The video preloaded at start-up is still ready in the service, so the empty id itself has to
    // stop the request before the service is asked.
    s.rewardId.clear();
    eng::Services::setSettings(s);
    // Removes the start-up lines, so that the readiness message looked for below could only come
    // from the calls in this test.
    game.log().clear();
    game.fake().clearCalls();
    EXPECT_FALSE(AdvertisementManager::RewardVideoReady());
    EXPECT_FALSE(PXADManager::showRewardAd([] {}));
    PXADManager::loadRewardAD();
    // Neither the readiness question, the show nor the load reached the service.
    EXPECT_TRUE(game.fake().calls().empty());
    EXPECT_FALSE(game.log().contains("isReady video"));
    int paid = 0;
    AdvertisementManager::ShowRewardVideo(game.payer(paid));
    EXPECT_NE(game.find(kNoAds), nullptr);
    EXPECT_EQ(paid, 0);
}
