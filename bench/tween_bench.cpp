// Tweens: 1,000 running tweens must advance in at most 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/log.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"

namespace {

constexpr int kTweens = 1000;

// Endless tweens so none finishes while the benchmark runs: moves, scales and fades.
void startTweens(eng::Engine& engine) {
    for (int i = 0; i < kTweens; ++i) {
        auto* o = engine.world().create("o" + std::to_string(i));
        switch (i % 3) {
        case 0: eng::Tweens::moveLocal(*o, {100, 50, 0}, 1.0).ease(eng::Ease::OutBack).loops(-1, eng::LoopType::Yoyo); break;
        case 1: eng::Tweens::scale(*o, 2.f, 0.7).ease(eng::Ease::InOutSine).loops(-1); break;
        default: eng::Tweens::fade(*o->addComponent<eng::Image>(), 0.f, 0.5).loops(-1, eng::LoopType::Yoyo); break;
        }
    }
}

void TweenAdvance1000(benchmark::State& state) {
    eng::Log::setEnabled(false);
    auto engine = std::make_unique<eng::Engine>();
    startTweens(*engine);
    auto& runner = engine->ext<eng::TweenRunner>();
    for (auto _ : state) runner.advance(1.0 / 30.0);
    state.counters["tweens"] = static_cast<double>(runner.count());
}
BENCHMARK(TweenAdvance1000)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the same tweens (the objects' own hooks included).
void TweenFrame1000(benchmark::State& state) {
    eng::Log::setEnabled(false);
    auto engine = std::make_unique<eng::Engine>();
    startTweens(*engine);
    for (auto _ : state) engine->frame(1.0 / 30.0);
}
BENCHMARK(TweenFrame1000)->Unit(benchmark::kMicrosecond);

// Starting and finishing: 1,000 short tweens made and run to completion each iteration.
void TweenStartAndFinish1000(benchmark::State& state) {
    eng::Log::setEnabled(false);
    auto engine = std::make_unique<eng::Engine>();
    std::vector<eng::GameObject*> objects;
    for (int i = 0; i < kTweens; ++i) objects.push_back(engine->world().create("o"));
    auto& runner = engine->ext<eng::TweenRunner>();
    for (auto _ : state) {
        for (auto* o : objects) eng::Tweens::moveLocalX(*o, 10, 0.05);
        runner.advance(0.05);
        runner.advance(0.0); // drops the finished ones
    }
}
BENCHMARK(TweenStartAndFinish1000)->Unit(benchmark::kMicrosecond);

} // namespace
