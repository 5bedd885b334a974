// Pointer routing over a UI tree of about 2,000 nodes.
#include <benchmark/benchmark.h>

#include "engine/time/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"

namespace {

// Two canvases of panels, rows and cells (each cell an image and a label), 2,000+ nodes in all.
struct UiTree {
    // Built before any node, because the constructor takes its world from this engine.
    eng::Engine engine;
    int nodes = 0;
    int clicks = 0;

    // Each canvas adds 1 + 10 * (1 + 11 * (1 + 4 * 2)) = 1,001 nodes, so the two make 2,002.
    // Panels get a size but no position, so the ten in a canvas share one place.
    UiTree() {
        auto& w = engine.world();
        for (int c = 0; c < 2; ++c) {
            auto* canvas = w.create(c == 0 ? "Canvas_scene" : "Canvas_ui");
            canvas->transform().setSize({eng::Canvas::kWidth, eng::Canvas::kHeight});
            canvas->addComponent<eng::Canvas>()->sortOrder = c;
            ++nodes;
            for (int p = 0; p < 10; ++p) {
                auto* panel = w.create("panel" + std::to_string(p), canvas);
                panel->transform().setSize({1000, 600});
                panel->addComponent<eng::Image>();
                ++nodes;
                for (int r = 0; r < 11; ++r) {
                    auto* row = w.create("row" + std::to_string(r), panel);
                    // Row centres run from -275 to 275 in steps of 55, which puts row 5 at y = 0,
                    // the height both benchmarks aim at.
                    row->transform().setLocalPosition({0, -275.f + 55.f * static_cast<float>(r), 0});
                    row->transform().setSize({1000, 50});
                    ++nodes;
                    for (int k = 0; k < 4; ++k) {
                        auto* cell = w.create("cell" + std::to_string(k), row);
                        // Cell centres are -375, -125, 125 and 375; at a width of 200 this leaves
                        // gaps of 50 between cells.
                        cell->transform().setLocalPosition({-375.f + 250.f * static_cast<float>(k), 0, 0});
                        cell->transform().setSize({200, 40});
                        cell->addComponent<eng::Image>();
                        // The listener holds this tree's address, so a UiTree must stay where it
                        // was built for as long as its buttons can fire.
                        cell->addComponent<eng::Button>()->onClick.addListener([this] { ++clicks; });
                        auto* label = w.create("label", cell);
                        label->addComponent<eng::Text>();
                        nodes += 2;
                    }
                }
            }
        }
        // One frame runs here so that the engine's first-frame work stays out of the timed loops.
        engine.frame(0.02);
    }
};

void UiRaycast2000(benchmark::State& state) {
    UiTree t;
    auto& pointer = t.engine.ext<eng::PointerInput>();
    float x = 0;
    for (auto _ : state) {
        // The first sweep goes from 0 to 407, later ones from -400 to 414 in steps of 37, so rays
        // land on cells and in gaps.
        x = x > 400 ? -400 : x + 37;
        benchmark::DoNotOptimize(pointer.raycast({x, 0}));
    }
    state.counters["nodes"] = t.nodes;
}
BENCHMARK(UiRaycast2000)->Unit(benchmark::kMicrosecond);

// One routed event (a press, a move or a release, alternating), hit test and handlers included.
void UiRouteEvent2000(benchmark::State& state) {
    UiTree t;
    auto& pointer = t.engine.ext<eng::PointerInput>();
    int i = 0;
    for (auto _ : state) {
        // Three events in a row share a cell, so twelve iterations visit all four: i = 0 to 2 aims
        // at -375, i = 3 to 5 at -125.
        const eng::Vec2 p{-375.f + 250.f * static_cast<float>((i / 3) % 4), 0};
        switch (i++ % 3) {
        case 0: pointer.press(p); break;
        case 1: pointer.move(p + eng::Vec2{1, 1}); break;
        default: pointer.release(p + eng::Vec2{1, 1}); break;
        }
        pointer.processQueue();
    }
    state.counters["nodes"] = t.nodes;
    state.counters["clicks"] = t.clicks;
}
BENCHMARK(UiRouteEvent2000)->Unit(benchmark::kMicrosecond);

} // namespace
