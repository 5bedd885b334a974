#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/game_harness.h"
#include "core/GameManager.h"
#include "core/GameSeams.h"
#include "core/timerManager.h"
#include "engine/scene/loader.h"
#include "engine/time/time.h"

namespace {

constexpr double kStep = eng::Engine::kFixedStep;

// Runs frames until the frame clock reads `t` (the last frame shortened to land on it).
void advanceTo(GameHarness& game, double t) { game.advance(t - game.engine().frameTime()); }

// The first fixed-step time at or after t.
double firstStepAtOrAfter(double t) { return std::ceil(t / kStep - 1e-9) * kStep; }

bool onStepGrid(double t) { return std::fabs(t / kStep - std::round(t / kStep)) < 1e-6; }

struct Firings {
    std::vector<double> times;
    timerManager::TimerCallback record() {
        return [this](int, eng::GameObject*) {
            EXPECT_TRUE(eng::Engine::current().inFixedStep());
            times.push_back(eng::Time::time());
        };
    }
};

struct DelayCase {
    const char* what;
    double madeAt;
    float start;
    float interval;
    double watch; // seconds watched after the call
    std::vector<double> expected;
};

} // namespace

TEST(TimerService, FiresAtTheFirstFixedStepAtOrAfterItsDueTime) {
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game;
        advanceTo(game, c.madeAt);
        Firings fired;
        timerManager::GetInstance().addTimer(c.start, c.interval, fired.record());
        game.advance(c.watch);
        ASSERT_EQ(fired.times.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(fired.times[i], c.expected[i], 1e-6) << "firing " << i;
            EXPECT_TRUE(onStepGrid(fired.times[i])) << fired.times[i];
        }
    }
}
