// Cost of the timer service: one fixed step over many running timers, and start plus cancel.
#include <benchmark/benchmark.h>

#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/time/engine.h"

namespace {

// The argument is the number of running timers. Calling mTask::updateAll directly leaves the rest
// of an engine frame out of the time. The inner block destroys the engine before the statics are
// reset.
void BM_TimerStepWithRunningTimers(benchmark::State& state) {
    eng::Statics::resetAll();
    eng::Log::setEnabled(false);
    {
        eng::Engine engine;
        auto& timers = timerManager::GetInstance();
        int fired = 0;
        for (int i = 0; i < state.range(0); ++i) timers.addTimer(1e6f, 1, [&fired](int, eng::GameObject*) { ++fired; });
        for (auto _ : state) mTask::updateAll();
        benchmark::DoNotOptimize(fired);
    }
    eng::Statics::resetAll();
}
BENCHMARK(BM_TimerStepWithRunningTimers)->Arg(100)->Arg(1000)->Arg(10000);

// The timers added first stay in place, and each pass cancels the one it adds, so every pass
// starts from the same count. Comparing 100 with 10000 shows whether the cost grows with it.
void BM_TimerAddAndCancel(benchmark::State& state) {
    eng::Statics::resetAll();
    eng::Log::setEnabled(false);
    {
        eng::Engine engine;
        auto& timers = timerManager::GetInstance();
        for (int i = 0; i < state.range(0); ++i) timers.addTimer(1e6f, [](int, eng::GameObject*) {});
        for (auto _ : state) timers.cancelTimer(timers.addTimer(1, [](int, eng::GameObject*) {}));
    }
    eng::Statics::resetAll();
}
BENCHMARK(BM_TimerAddAndCancel)->Arg(100)->Arg(10000);

} // namespace
