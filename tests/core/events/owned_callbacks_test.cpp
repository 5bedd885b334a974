/*
 * Checks that callbacks tied to an owner with eng::owned stop running once that owner is
 * destroyed, while those made with eng::unowned go on. The same rule is tried on notifications,
 * the event centre, timers and reward videos. In each test the owner is destroyed between
 * registration and call, or during the call itself, and a list or counter shows which callbacks
 * ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "core/ads/AdvertisementManager.h"
#include "core/events/EventCenterManager.h"
#include "core/events/Notification.h"
#include "core/state/GameManager.h"
#include "core/timers/timerManager.h"
#include "engine/services/fake_ad_service.h"
#include "engine/services/services.h"

// Callbacks of the game's own services made with eng::owned and eng::unowned.

TEST(OwnedCallbacks, ANotificationDropsAListenerWhoseOwnerIsGoneAndRunsTheOnesAfterIt) {
    GameHarness game;
    auto* panel = game.world().create("panel");
    auto* hud = game.world().create("hud");
    Notification gold;
    std::vector<std::string> ran;
    gold.add(eng::owned(panel, [&] {
        ran.push_back("panel");
        // The hud is alive when invoke() begins, so its owner has to be looked at just before its
        // own turn, not once for the whole list.
        game.world().destroyImmediate(hud); // the hud goes while the same call runs
    }));
    gold.add(eng::owned(hud, [&] { ran.push_back("hud"); }));
    gold.add([&] { ran.push_back("plain"); });
    gold.add(eng::unowned([&] { ran.push_back("unowned"); }));
    gold.invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"panel", "plain", "unowned"}))
        << "a listener whose owner an earlier one destroyed does not run, and stops nothing after it";
    // Four were added and the hud's entry is gone. The panel's stays, since its owner is still
    // alive.
    EXPECT_EQ(gold.size(), 3u);

    game.world().destroyImmediate(panel);
    game.loadScene("loading"); // the scene of the owners is gone as well
    ran.clear();
    gold.invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"plain", "unowned"}));
    // Destroying the panel does not touch the list by itself; the invoke() above finds the dead
    // owner and takes the entry out, 3 - 1 = 2.
    EXPECT_EQ(gold.size(), 2u) << "the listeners of destroyed owners are dropped";
}

TEST(OwnedCallbacks, GameStateNotificationsStopReachingAPanelOnceItIsDestroyed) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    auto* panel = game.world().create("goldPanel");
    int shown = 0, others = 0;
    gm.AddEvent_gold(eng::owned(panel, [&] { ++shown; }));
    gm.AddEvent_gold([&] { ++others; });
    gm.setGoldCount(1);
    game.world().destroy(panel);
    // destroy() is given a frame to take effect before the next change, unlike destroyImmediate()
    // in the other tests.
    game.frames(1);
    gm.setGoldCount(1);
    EXPECT_EQ(shown, 1);
    // The plain listener counts both changes, which proves that the second one did notify and that
    // the panel's was left out.
    EXPECT_EQ(others, 2);
}

TEST(OwnedCallbacks, AnEventCentreListenerOwnedByADestroyedObjectIsSkippedInTheSameDispatch) {
    GameHarness game;
    auto& bus = EventCenterManager::Instance();
    auto* hand = game.world().create("hand");
    std::vector<std::string> ran;
    bus.RegisterEvent(EventName::NEW_LEFTHAND_SHOW, [&] {
        ran.push_back("first");
        game.world().destroyImmediate(hand);
    });
    bus.RegisterEvent(EventName::NEW_LEFTHAND_SHOW, eng::owned(hand, [&] { ran.push_back("hand"); }));
    bus.RegisterEvent(EventName::NEW_LEFTHAND_SHOW, [&] { ran.push_back("last"); });
    bus.TriggerEvent(EventName::NEW_LEFTHAND_SHOW);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "last"}));
}

TEST(OwnedCallbacks, AnOwnedTimerIsDroppedUnfiredWithItsOwnerAndAnUnownedOneStillFires) {
    GameHarness game;
    auto& timers = timerManager::GetInstance();
    auto* step = game.world().create("step");
    std::vector<std::string> fired;
    timers.addTimer(0.5f, eng::owned(step, [&](int, eng::GameObject*) { fired.push_back("owned"); }));
    // With a delay and an interval the timer repeats: it fires at 0.2 s and would fire again at
    // 0.4 s, but its owner goes at 0.3 s, so one "tick" is expected.
    timers.addTimer(0.2f, 0.2f, eng::owned(step, [&](int, eng::GameObject*) { fired.push_back("tick"); }));
    timers.addTimer(0.5f, eng::unowned([&](int, eng::GameObject*) { fired.push_back("unowned"); }));
    game.advance(0.3);
    game.world().destroy(step);
    game.advance(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick", "unowned"}));
}

TEST(OwnedCallbacks, AnOwnedRewardPaysNothingOnceItsOwnerIsGoneAnUnownedOneLandsAfterItsPanelClosed) {
    GameHarness game;
    game.frames(1); // the preloads answer
    const std::string reward = eng::Services::settings().rewardId;
    auto* panel = game.world().create("rewardPanel");
    // The Ref turns false when its object is destroyed, so a callback can hold it by value and ask
    // whether the panel is still there.
    eng::Ref<eng::GameObject> handle(panel);
    std::vector<std::string> paid;
    AdvertisementManager::ShowRewardVideo(eng::owned(panel, [&] { paid.push_back("owned"); }));
    game.world().destroyImmediate(panel);
    game.ads().finishVideo(reward);
    // This frame is needed for the second half, which shows another video.
    game.frames(1); // the next video loads
    EXPECT_TRUE(paid.empty());

    panel = game.world().create("rewardPanel");
    // Pointed at the new panel before the lambda copies it; the copy would otherwise still refer
    // to the destroyed one.
    handle = panel;
    AdvertisementManager::ShowRewardVideo(
        eng::unowned([&paid, handle] { paid.push_back(handle ? "unowned, panel shown" : "unowned, panel closed"); }));
    game.world().destroyImmediate(panel);
    game.ads().finishVideo(reward);
    // The reward is paid although the panel closed first. Such a callback must test its handle
    // before it touches the panel.
    EXPECT_EQ(paid, (std::vector<std::string>{"unowned, panel closed"}));
}
