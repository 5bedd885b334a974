#pragma once
// Timing a step against a floor step run in turn with it, so both see the same load of the machine.
#include <benchmark/benchmark.h>

#include <chrono>

// Runs `measured` and `floor` in turn each iteration, under the same load of the machine; the
// benchmark's time is that of `measured` alone, and its counters give the floor and the ratio.
template <class Measured, class Floor>
void runAgainstFloor(benchmark::State& state, Measured measured, Floor floor) {
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{}, floorSpent{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!measured()) state.SkipWithError("measured step failed");
        const auto t1 = Clock::now();
        if (!floor()) state.SkipWithError("floor step failed");
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        spent += t1 - t0;
        floorSpent += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    if (n == 0 || floorSpent.count() == 0) return;
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floorSpent).count() / n;
    state.counters["ratio"] = static_cast<double>(spent.count()) / static_cast<double>(floorSpent.count());
}
