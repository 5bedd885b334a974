/*
 * Checks when timers fire, in what order, and what ends them. A timer becomes due at a moment on
 * the frame clock, but its callback runs inside the first fixed step that has not run yet at or
 * after that moment. Ids are handed out per run, and a cancel, a dead owner or a callback that
 * throws must end that one timer and leave the others running. The tests advance a simulated
 * clock, so times can be compared almost exactly, and several finish by checking that no task is
 * left running.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "tests/core/scene_data.h"
#include "core/state/GameManager.h"
#include "core/seams/GameSeams.h"
#include "core/timers/timerManager.h"
#include "engine/time/time.h"

namespace {

// The literal times in the cases below work out for a step of 0.02 s, so a different step would
// need new numbers there.
constexpr double kStep = eng::Engine::kFixedStep;

// Runs frames until the frame clock reads `t` (the last frame shortened to land on it).
void advanceTo(GameHarness& game, double t) { game.advance(t - game.engine().frameTime()); }

// The first fixed-step time at or after t.
double firstStepAtOrAfter(double t) { return std::ceil(t / kStep - 1e-9) * kStep; }

// Measures the distance to the nearest whole step, which allows for floating-point error. At a
// step of 0.02, 1.06 is 53 steps and passes, while 1.05 is 52.5 and fails.
bool onStepGrid(double t) { return std::fabs(t / kStep - std::round(t / kStep)) < 1e-6; }

struct Firings {
    std::vector<double> times;
    // The callback holds a pointer to this object, so the object must stay in place and outlive
    // every advance in which the timer can fire.
    timerManager::TimerCallback record() {
        return [this](int, eng::GameObject*) {
            // Runs inside each firing, because the fixed-step state can be observed only there.
            EXPECT_TRUE(eng::Engine::current().inFixedStep());
            times.push_back(eng::Time::time());
        };
    }
};

struct DelayCase {
    const char* what;
    // The frame clock when the timer is added, which may lie between two fixed steps.
    double madeAt;
    float start;
    float interval;
    double watch; // seconds watched after the call
    // An empty list means that the timer must not fire while it is watched.
    std::vector<double> expected;
};

} // namespace

TEST(TimerService, FiresAtTheFirstFixedStepAtOrAfterItsDueTime) {
    // Two cases traced: 0.333 s from 1.0 is due at 1.333, or 66.65 steps, so it fires on step 67
    // at 1.34. A zero delay at 1.5 is due on step 75, which has already run, so it fires on step
    // 76 at 1.52.
    const std::vector<DelayCase> cases = {
        {"zero delay, made between steps", 1.05, 0, 0, 0.2, {1.06}},
        {"zero delay, made on a step already run", 1.5, 0, 0, 0.2, {1.52}},
        {"two seconds made at 10.0", 10.0, 2, 0, 4, {12.0}},
        {"one-shot off the step grid", 1.0, 0.333f, 0, 2, {firstStepAtOrAfter(1.0 + 0.333f)}},
        {"repeat 1 s, first after 1 s", 4.0, 1, 1, 3.5, {5, 6, 7}},
        {"repeat 0.3 s on a decimal grid", 3.0, 0.3f, 0.3f, 1.0, {3.3, 3.6, 3.9}},
        // Later firings keep to the first due time (2.0), not to the late first step.
        {"repeat from now, every 0.5 s", 2.0, 0, 0.5f, 1.2, {2.02, 2.5, 3.0}},
        {"zero interval is a one-shot", 1.5, 0.1f, 0, 2, {1.6}},
        {"negative interval is a one-shot", 1.5, 0.1f, -1, 2, {1.6}},
        // Falls behind its own due times: once per step, never twice in one step.
        {"interval shorter than a step", 1.3, 0, 0.005f, 0.05, {1.32, 1.34}},
        // Out-of-range times are taken as they are: a past due time is due now, a far one never.
        {"negative delay", 1.05, -5, 0, 0.2, {1.06}},
        {"huge delay", 1.05, 1e30f, 0, 3, {}},
        {"huge interval", 1.05, 0, 3e38f, 3, {1.06}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own harness, since the clock only moves forward and the cases start
        // at different times.
        GameHarness game;
        advanceTo(game, c.madeAt);
        Firings fired;
        timerManager::GetInstance().addTimer(c.start, c.interval, fired.record());
        game.advance(c.watch);
        // An assertion and not an expectation, because the loop below indexes both lists with one
        // count.
        ASSERT_EQ(fired.times.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(fired.times[i], c.expected[i], 1e-6) << "firing " << i;
            EXPECT_TRUE(onStepGrid(fired.times[i])) << fired.times[i];
        }
    }
}

TEST(TimerService, IdsCountFromOneForTheRunAndStaleIdsAreIgnored) {
    GameHarness game;
    auto& timers = timerManager::GetInstance();
    std::vector<int> fired;
    auto note = [&](int id, eng::GameObject*) { fired.push_back(id); };
    EXPECT_EQ(timers.addTimer(0.1f, note), 1);
    EXPECT_EQ(timers.addTimer(0.1f, note), 2);
    timers.cancelTimer(2);
    game.advance(0.2);
    EXPECT_EQ(fired, (std::vector<int>{1}));

    const int third = timers.addTimer(0.1f, note);
    EXPECT_EQ(third, 3) << "cancelled and finished ids are not reused";
    timers.cancelTimer(0);
    timers.cancelTimer(1);  // finished
    timers.cancelTimer(2);  // already cancelled
    timers.cancelTimer(42); // never given
    game.advance(0.2);
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
    // Stale cancels must not leave an entry behind or disturb the count.
    EXPECT_EQ(mTask::runningCount(), 0u);

    // The service is fetched again after the restart, because the reference above belongs to the
    // run that ended.
    game.restartGame();
    EXPECT_EQ(timerManager::GetInstance().addTimer(1, note), 1) << "a new run counts from 1 again";
}

TEST(TimerService, CallbacksOfOneStepSeeCancelsAndAdditionsInListOrder) {
    GameHarness game;
    auto& timers = timerManager::GetInstance();
    struct Fire {
        std::string name;
        double at;
    };
    std::vector<Fire> fires;
    auto log = [&](std::string name) { fires.push_back({std::move(name), eng::Time::time()}); };
    // Captured by reference, since A is added before C has an id. When A fires, c holds 3; a copy
    // would still be 0 and cancel nothing.
    int c = 0;
    // All four are due at the same step; they run in the order they were added.
    timers.addTimer(0.1f, [&](int, eng::GameObject*) {
        log("A");
        timers.cancelTimer(c);
    });
    timers.addTimer(0.1f, [&](int id, eng::GameObject*) {
        log("B");
        timers.cancelTimer(id); // a one-shot cancelling itself is just finished
        // E is due at once and joins the end of the list while it is being walked, so it still
        // runs in this step, after D.
        timers.addTimer(0, [&](int, eng::GameObject*) {
            log("E");
            // Added while the last task runs: the walk has passed the end, so it waits a step.
            timers.addTimer(0, [&](int, eng::GameObject*) { log("F"); });
        });
    });
    c = timers.addTimer(0.1f, [&](int, eng::GameObject*) { log("C"); });
    timers.addTimer(0.1f, [&](int, eng::GameObject*) { log("D"); });
    game.advance(1);

    ASSERT_EQ(fires.size(), 5u);
    std::string names;
    for (const auto& f : fires) names += f.name;
    EXPECT_EQ(names, "ABDEF") << "C was cancelled by A before its turn";
    const double step = fires[0].at;
    // The times must match exactly because these callbacks share one step's clock value; F is one
    // step later and is compared with a tolerance.
    for (int i = 1; i < 4; ++i)
        EXPECT_DOUBLE_EQ(fires[i].at, step) << fires[i].name << " runs in A's step (E was added by B)";
    EXPECT_NEAR(fires[4].at, step + kStep, 1e-9) << "F waits for the next step";
    EXPECT_EQ(mTask::runningCount(), 0u);
}

TEST(TimerService, ARepeatingTimerThatCancelsItselfNeverFiresAgain) {
    GameHarness game;
    auto& timers = timerManager::GetInstance();
    int repeats = 0;
    int other = 0;
    // The cancel comes from inside the timer's own callback, when the service could still be about
    // to schedule the next firing.
    timers.addTimer(0, 0.1f, [&](int id, eng::GameObject*) {
        if (++repeats == 2) timers.cancelTimer(id);
    });
    timers.addTimer(0, 0.1f, [&](int, eng::GameObject*) { ++other; });
    game.advance(1.05);
    EXPECT_EQ(repeats, 2);
    // Due at offsets 0, 0.1 and so on up to 1.0, which makes eleven firings within 1.05 s.
    EXPECT_EQ(other, 11) << "the timers after it keep running";
}

namespace {
// Carries no behaviour; it lets a timer be owned by a component as well as by a game object.
struct Holder : eng::Component {};
} // namespace

TEST(TimerService, DeadOwnersAndFailingCallbacksStopOnlyTheirOwnTimer) {
    GameHarness game;
    auto& timers = timerManager::GetInstance();
    auto* room = game.world().create("room");
    auto* holder = room->addComponent<Holder>();
    std::vector<std::string> fired;
    auto note = [&](std::string what) { return [&, what](int, eng::GameObject*) { fired.push_back(what); }; };

    const int owned = timers.addTimer(*holder, 0.5f, note("owned one-shot"));
    int ownedRepeats = 0;
    timers.addTimer(*room, 0, 0.1f, [&](int, eng::GameObject*) { ++ownedRepeats; });
    // Starts as the room, so a null at the end proves that the callback ran and was handed null.
    eng::GameObject* seen = room;
    // The room is passed here as the user object, not as the owner, so its death does not stop the
    // timer.
    timers.addTimer(
        0.5f, [&](int, eng::GameObject* user) { seen = user; }, room);
    // Two kinds of failure: a standard exception, and a plain int that a handler for
    // std::exception would not catch. The second comes from a repeating timer, which must not be
    // tried again.
    timers.addTimer(0.3f, [&](int, eng::GameObject*) -> void { throw std::runtime_error("broken data"); });
    timers.addTimer(0.3f, 0.1f, [&](int, eng::GameObject*) -> void { throw 7; });
    timers.addTimer(0.3f, note("after the failures"));

    game.advance(0.25);
    const int repeatsBefore = ownedRepeats;
    EXPECT_GE(repeatsBefore, 2);
    // At 0.25 s the room's repeating timer has already fired, while the owned one-shot at 0.5 s
    // and the failures at 0.3 s are still ahead.
    game.world().destroyImmediate(room);
    game.advance(1);

    EXPECT_EQ(fired, (std::vector<std::string>{"after the failures"})) << "the owned one-shot never fires";
    EXPECT_EQ(ownedRepeats, repeatsBefore) << "a repeating timer stops with its owner";
    EXPECT_EQ(seen, nullptr) << "an unowned timer still fires, and finds its user object gone";
    EXPECT_TRUE(game.log().contains("broken data"));
    EXPECT_EQ(mTask::runningCount(), 0u) << "failed and orphaned timers do not stay due";
    timers.cancelTimer(owned); // already dropped: ignored
}

TEST(TimerService, TimersOutliveTheSceneThatStartedThem) {
    GameHarness game;
    auto& timers = timerManager::GetInstance();
    // The address is kept to show that the same object, not a new one of the same name, survives
    // the scene change.
    eng::GameObject* service = &timers.gameObject();
    auto* menu = game.world().create("menuOnly");
    std::vector<std::string> scenesSeen;
    int ticks = 0;
    int menuTicks = 0;
    const double madeAt = game.engine().frameTime();
    timers.addTimer(1.5f, [&](int, eng::GameObject*) { scenesSeen.push_back(game.scene()); });
    timers.addTimer(0.5f, 0.5f, [&](int, eng::GameObject*) { ++ticks; });
    timers.addTimer(*menu, 0.5f, 0.5f, [&](int, eng::GameObject*) { ++menuTicks; });

    game.enterLevel(1);
    ASSERT_EQ(game.scene(), "gameScene");
    game.advance(2);
    EXPECT_EQ(game.find("menuOnly"), nullptr);
    EXPECT_EQ(game.find("timerManager"), service) << "the service is kept across scene loads";
    EXPECT_EQ(scenesSeen.size(), 1u);
    // Entering the level takes an amount of time not fixed here, so the count is worked out from
    // the clock: 2.7 s since the start would give floor(5.4) = 5 ticks.
    EXPECT_EQ(ticks, static_cast<int>(std::floor((game.engine().frameTime() - madeAt) / 0.5)));
    EXPECT_EQ(menuTicks, 0) << "a timer owned by a menu object stops when the menu is unloaded";
}

TEST(TimerService, TheGameStateCancelsItsPendingTimerWhenLeavingTheLevelScene) {
    GameHarness game;
    auto& gm = GameManager::GetInstance();
    bool fired = false;
    // The manager holds just the id, so leaving the level has to cancel through the service.
    gm.TimerID = timerManager::GetInstance().addTimer(1, [&](int, eng::GameObject*) { fired = true; });
    gm.levelGameScene();
    game.advance(2);
    EXPECT_FALSE(fired);
    // Ids start at 1, so 0 can stand for no pending timer.
    EXPECT_EQ(gm.TimerID, 0);
}

TEST(TimerService, TimedestoryRemovesItsObjectAfterItsTime) {
    GameHarness game;
    eng::GameObject* toast =
        placeFromData(game, R"({"name": "toast", "components": [{"type": "Timedestory", "time": 0.5}]})");
    eng::GameObject* early =
        placeFromData(game, R"({"name": "early", "components": [{"type": "Timedestory", "time": 0.5}]})");
    ASSERT_TRUE(toast && early);
    // This frame lets both components start their timers, so the early object dies with one
    // already pending.
    game.frames(1);
    game.world().destroyImmediate(early); // gone before its timer: the timer finds nothing to do
    game.advance(0.4);
    EXPECT_NE(game.find("toast"), nullptr);
    // 0.4 s was still short of the 0.5 s lifetime; another 0.2 s goes past it.
    game.advance(0.2);
    EXPECT_EQ(game.find("toast"), nullptr);
    EXPECT_EQ(mTask::runningCount(), 0u);
}
