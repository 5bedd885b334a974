/*
 * Drives two ad services through their whole cycle and compares the callbacks, written as words,
 * with the expected sequence. The simulated service works by elapsed time given to update; the
 * fake one does what the test scripts and records the calls made to it. With both, answers to load
 * and show are queued and reach the listener in a later update, which is why the tests call
 * update(0) before reading events. The last test checks which service is installed by default.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/services/fake_ad_service.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ad_service.h"
#include "services_fixture.h"

namespace {
using namespace eng;

const AdPlacement kReward{AdKind::Rewarded, "b0000000000003"};
const AdPlacement kInter{AdKind::Interstitial, "b0000000000001"};
const AdPlacement kBanner{AdKind::Banner, "b0000000000002"};

// Writes each callback as a word, and checks it came on the thread that made the listener.
struct Recorder : AdListener, AdInitListener {
    std::vector<std::string> events;
    // Taken when the recorder is constructed, so it has to be made on the thread that should
    // receive the callbacks.
    std::thread::id owner = std::this_thread::get_id();
    // Once set it stays set, so a single check at the end of a test covers every callback before
    // it.
    bool wrongThread = false;
    // Lets a test call back into the service from inside the close callback.
    std::function<void(const std::string&)> onClose;

    void note(std::string e) {
        if (std::this_thread::get_id() != owner) wrongThread = true;
        events.push_back(std::move(e));
    }
    void onInitSuccess() override { note("init"); }
    void onInitFailed(const std::string& m) override { note("initFailed:" + m); }
    void onLoaded(const std::string&) override { note("loaded"); }
    void onLoadFailed(const std::string&, const AdError& e) override { note("loadFailed:" + e.message); }
    void onShown(const std::string&) override { note("shown"); }
    void onShowFailed(const std::string&, const AdError& e) override { note("showFailed:" + e.message); }
    void onPlayStarted(const std::string&) override { note("playStarted"); }
    void onPlayEnded(const std::string&) override { note("playEnded"); }
    void onPlayFailed(const std::string&, const AdError& e) override { note("playFailed:" + e.message); }
    void onRewarded(const std::string&) override { note("reward"); }
    void onClosed(const std::string& id, bool rewarded) override {
        // Noted before onClose runs, so anything that the hook causes comes after the close in the
        // list.
        note(rewarded ? "closed:rewarded" : "closed");
        if (onClose) onClose(id);
    }
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

class SimulatedAds : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // One recorder listens to the three placements, so their callbacks can be compared in a
        // single order.
        for (const auto& p : {kReward, kInter, kBanner}) ads.setListener(p, rec);
    }
    // The tests count on a load taking 1 second, a rewarded video 5 seconds and an interstitial 3
    // seconds.
    SimulatedAdService ads{SimulatedAdOptions{0.1, 1.0, 5.0, 3.0, false, AdConsent::Personalised}};
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
};

TEST_F(SimulatedAds, RewardedVideoLoadsPlaysRewardsAndClosesInOrder) {
    ads.init("app", "key", rec);
    ads.load(kReward);
    // Half a second is enough for the start-up answer but not for the 1 second load, so only
    // "init" has arrived.
    ads.update(0.5);
    EXPECT_EQ(rec->take(), Events{"init"});
    EXPECT_FALSE(ads.isReady(kReward));
    ads.update(0.5);
    EXPECT_EQ(rec->take(), Events{"loaded"});
    ASSERT_TRUE(ads.isReady(kReward));

    ads.show(kReward);
    EXPECT_TRUE(ads.playing());
    // Showing uses the loaded ad up at once, before any update.
    EXPECT_FALSE(ads.isReady(kReward));
    ads.update(0.0);
    EXPECT_EQ(rec->take(), (Events{"shown", "playStarted"}));
    ads.update(2.0);
    // Two of the video's 5 seconds have passed.
    EXPECT_DOUBLE_EQ(ads.remainingSeconds(), 3.0);
    EXPECT_EQ(ads.playingPlacement(), kReward);
    EXPECT_TRUE(rec->events.empty());
    // Covers the remaining 3 seconds in steps of 0.1, as frames would, not in one jump.
    for (int i = 0; i < 30; ++i) ads.update(0.1);
    EXPECT_FALSE(ads.playing());
    // The reward comes before the close, so a listener already knows the outcome when the ad goes
    // away.
    EXPECT_EQ(rec->take(), (Events{"playEnded", "reward", "closed:rewarded"}));
    EXPECT_FALSE(rec->wrongThread);
}

TEST_F(SimulatedAds, ReloadFromTheCloseCallbackLoadsTheNextVideo) {
    // The load is requested while the service is still delivering the close, so the service must
    // accept calls from inside its own callbacks.
    rec->onClose = [this](const std::string&) { ads.load(kReward); };
    ads.load(kReward);
    ads.update(1.0);
    ads.show(kReward);
    ads.update(5.0);
    EXPECT_EQ(rec->take(), (Events{"loaded", "shown", "playStarted", "playEnded", "reward", "closed:rewarded"}));
    // The new load counts its full second from the close: 0.9 is too early, and the next 0.1
    // completes it.
    ads.update(0.9);
    EXPECT_FALSE(ads.isReady(kReward));
    ads.update(0.1);
    EXPECT_EQ(rec->take(), Events{"loaded"});
    EXPECT_TRUE(ads.isReady(kReward));
}

TEST_F(SimulatedAds, InterstitialClosesWithoutReward) {
    ads.load(kInter);
    ads.update(1.0);
    ads.show(kInter);
    ads.update(3.0);
    EXPECT_EQ(rec->take(), (Events{"loaded", "shown", "playStarted", "playEnded", "closed"}));
}

TEST_F(SimulatedAds, RefusedShowsAndLoadsAnswerWithFailures) {
    // A refused rewarded video answers with playFailed, a refused interstitial with showFailed, so
    // a caller has to handle both.
    ads.show(kReward); // nothing loaded
    ads.show(kInter);
    ads.update(0);
    EXPECT_EQ(rec->take(), (Events{"playFailed:no ad ready", "showFailed:no ad ready"}));

    ads.load(kReward);
    ads.load(kInter);
    ads.update(1.0);
    ads.show(kReward);
    ads.show(kInter); // one ad plays at a time
    ads.update(0);
    EXPECT_EQ(rec->take(), (Events{"loaded", "loaded", "shown", "playStarted", "showFailed:another ad is playing"}));
    // The refused show did not use up the interstitial; it can still be shown later.
    EXPECT_TRUE(ads.isReady(kInter));

    auto empty = std::make_shared<Recorder>();
    // Listeners belong to a placement, so this one gets its own recorder and the answer cannot mix
    // with the others.
    ads.setListener({AdKind::Rewarded, ""}, empty);
    ads.load({AdKind::Rewarded, ""});
    ads.update(0);
    EXPECT_EQ(empty->take(), Events{"loadFailed:empty placement id"});
}

TEST_F(SimulatedAds, ClearCachedDropsTheLoadedAd) {
    ads.load(kReward);
    ads.update(1.0);
    ads.clearCached(kReward);
    EXPECT_FALSE(ads.isReady(kReward));
}

TEST_F(SimulatedAds, BannerKeepsItsFirstPosition) {
    ads.load(kBanner);
    ads.update(1.0);
    ads.showBanner(kBanner, BannerPosition::Top);
    ads.hide(kBanner);
    EXPECT_FALSE(ads.bannerVisible());
    // With no position given, the banner returns to the one it was first shown at.
    ads.showBanner(kBanner, std::nullopt);
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerPosition(), BannerPosition::Top);
    ads.update(0);
    // Each show is reported, but hiding produces no event.
    EXPECT_EQ(rec->take(), (Events{"loaded", "shown", "shown"}));
}

class FakeAds : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Only the rewarded placement has a listener; the call is itself recorded and so comes
        // first in the list of calls.
        ads.setListener(kReward, rec);
    }
    FakeAdService ads;
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
};

TEST_F(FakeAds, ScriptedLoadFailuresThenSuccess) {
    // The next two loads for this placement fail with the given error; the third succeeds without
    // further setup.
    ads.failNextLoads(kReward.id, 2, {"3", "no fill"});
    for (int i = 0; i < 3; ++i) {
        ads.load(kReward, {{"k", "v"}});
        // Before the update only the answers of earlier rounds have arrived: 0, then 1, then 2.
        EXPECT_TRUE(rec->events.size() == static_cast<size_t>(i)); // answers wait for the frame
        ads.update(0.02);
    }
    EXPECT_EQ(rec->take(), (Events{"loadFailed:no fill", "loadFailed:no fill", "loaded"}));
    EXPECT_TRUE(ads.isReady(kReward));
    EXPECT_EQ(ads.count("load", kReward.id), 3);
    EXPECT_EQ(ads.callsNamed("load")[0].extras, (AdExtras{{"k", "v"}}));
}

TEST_F(FakeAds, HeldLoadsWaitForTheTest) {
    ads.holdLoads(true);
    ads.load(kReward);
    // Time alone does not finish a held load, however much of it passes.
    ads.update(1.0);
    EXPECT_TRUE(ads.pendingLoad(kReward.id));
    EXPECT_TRUE(rec->events.empty());
    ads.finishLoad(kReward.id);
    EXPECT_FALSE(ads.pendingLoad(kReward.id));
    // finishLoad delivers its answer directly, with no update in between.
    EXPECT_EQ(rec->take(), Events{"loaded"});
}

TEST_F(FakeAds, ShowOfAReadyVideoAndTheTestsTriggers) {
    ads.show(kReward);
    ads.update(0);
    EXPECT_EQ(rec->take(), Events{"playFailed:no ad ready"});

    // Marks the ad as ready without a load, so no "loaded" event appears.
    ads.setReady(kReward.id, true);
    ads.show(kReward);
    EXPECT_FALSE(ads.isReady(kReward));
    ads.update(0);
    // Grants a reward by itself. finishVideo then runs the normal ending with its own reward, so
    // "reward" appears twice.
    ads.grantReward(kReward.id);
    ads.finishVideo(kReward.id);
    EXPECT_EQ(rec->take(), (Events{"shown", "playStarted", "reward", "playEnded", "reward", "closed:rewarded"}));
    // Sends the failure even though no video is playing any more; the trigger does not check the
    // state.
    ads.failPlay(kReward.id, {"9", "broken"});
    EXPECT_EQ(rec->take(), Events{"playFailed:broken"});
}

TEST_F(FakeAds, RecordsStartUpCallsAndBannerPositions) {
    // This call, setConsent and failInit script the fake and are not part of the recorded calls.
    ads.setEuTraffic(true);
    ads.setConsent(AdConsent::Unknown);
    ads.failInit("offline");
    ads.loadPlugins();
    ads.setChannel("chan");
    ads.setCustomMap({{"test_key", "test_data"}});
    ads.setDebugLog(false);
    ads.init("app", "key", rec);
    // The two queries leave no record either; only the dialog they lead to does.
    if (ads.isEuTraffic() && ads.consentLevel() == AdConsent::Unknown) ads.showConsentDialog();
    ads.setNetworkSettings(kReward, {{"2", "{}"}, {"13", R"({"orientation":1})"}});
    ads.showBanner(kBanner, BannerPosition::Top);
    ads.showBanner(kBanner, std::nullopt);
    ads.hide(kBanner);
    ads.update(0);

    std::vector<std::string> names;
    for (const auto& c : ads.calls()) names.push_back(c.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"setListener", "loadPlugins", "setChannel", "setCustomMap", "setDebugLog", "init",
                                        "showConsentDialog", "setNetworkSettings", "showBanner", "showBanner", "hide"}));
    EXPECT_EQ(ads.callsNamed("setChannel")[0].detail, "chan");
    EXPECT_EQ(ads.callsNamed("setDebugLog")[0].detail, "off");
    EXPECT_EQ(ads.callsNamed("showBanner")[0].detail, "top");
    EXPECT_EQ(ads.callsNamed("showBanner")[1].detail, "");
    EXPECT_FALSE(ads.bannerVisible());
    // Stops the test here if nothing was stored, since the next line dereferences the result.
    ASSERT_NE(ads.networkSettings(kReward.id), nullptr);
    // The settings keep the order in which they were given, so the second entry is network "13".
    EXPECT_EQ(ads.networkSettings(kReward.id)->at(1).first, "13");
    // The scripted failure was set before init and arrives with the update.
    EXPECT_EQ(rec->take(), Events{"initFailed:offline"});
}

TEST_F(ServicesTest, InstalledServicesReplaceTheDefaultsUntilReset) {
    // Services takes over the only shared pointer, so the reference is used only until the reset.
    auto& fake = Services::install(std::make_shared<FakeAdService>());
    EXPECT_EQ(&Services::ads(), &fake);
    Statics::resetAll();
    // After the reset the default is back, which is the simulated service and not the fake.
    EXPECT_NE(dynamic_cast<SimulatedAdService*>(&Services::ads()), nullptr);
}

} // namespace
