// Frame loop, template, message and lookup costs of the object model.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"

namespace {

// Does one increment per call, so the measured time is almost all the engine's own dispatch.
// Reflection makes `n` settable from a template and `poke` reachable as "Poke".
class Trivial : public eng::Component {
public:
    int n = 0;
    static void reflect(eng::Reflect<Trivial>& r) {
        r.field("n", &Trivial::n);
        r.message("Poke", &Trivial::poke);
    }
    void update() override { ++n; }
    void poke() { ++n; }
};
ENG_REGISTER(Trivial);

// Content and data share one temporary folder, which the destructor deletes.
struct Boot {
    Boot() {
        eng::Statics::resetAll();
        eng::Log::setEnabled(false);
        dir = std::filesystem::temp_directory_path() / "engine-bench-content";
        std::filesystem::create_directories(dir / "Prefabs");
        eng::Paths::setContentRoot(dir);
        eng::Paths::setDataDir(dir);
    }
    ~Boot() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    eng::Engine engine;
};

void BM_EngineFrame5000Objects(benchmark::State& state) {
    Boot boot;
    auto& w = boot.engine.world();
    auto* root = w.create("root");
    for (int i = 0; i < 5000; ++i) w.create("o" + std::to_string(i), root)->addComponent<Trivial>();
    // One frame before timing starts keeps first-frame work on the new objects out of the result.
    boot.engine.frame(1.0 / 30);
    for (auto _ : state) boot.engine.frame(1.0 / 30);
}
BENCHMARK(BM_EngineFrame5000Objects)->Unit(benchmark::kMillisecond);

// Builds a subtree depth first. `left` is the node budget shared by the whole recursion, and it
// also names the nodes: n500, then its child n499. A node has at most four children, and those at
// depth 6 have none.
nlohmann::json node(int& left, int depth) {
    nlohmann::json j = {{"name", "n" + std::to_string(left)},
                        {"transform", {{"position", {1, 2}}, {"size", {10, 10}}}},
                        {"components", {{{"type", "Trivial"}, {"n", 1}}}}};
    --left;
    nlohmann::json kids = nlohmann::json::array();
    for (int i = 0; i < 4 && left > 0 && depth < 6; ++i) kids.push_back(node(left, depth + 1));
    if (!kids.empty()) j["children"] = kids;
    return j;
}

void BM_EngineInstantiate500NodeTemplate(benchmark::State& state) {
    Boot boot;
    int left = 500;
    // This call uses up all 500 nodes: the root's first child alone has room for 1365
    // (1+4+16+64+256+1024), so the root gets one child and the loop below adds nothing.
    nlohmann::json root = node(left, 0);
    while (left > 0) root["children"].push_back(node(left, 1));
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is instantiated.
    std::ofstream(boot.dir / "Prefabs/big.json") << root.dump();
    auto* parent = boot.engine.world().create("parent");
    for (auto _ : state) {
        auto* o = eng::Resources::instantiate("Prefabs/big", parent);
        benchmark::DoNotOptimize(o);
        // Removal is left out of the time, and it keeps copies from piling up under the parent.
        state.PauseTiming();
        boot.engine.world().destroyImmediate(o);
        boot.engine.world().endOfFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineInstantiate500NodeTemplate)->Unit(benchmark::kMillisecond);

void BM_EngineSendMessage(benchmark::State& state) {
    Boot boot;
    auto* o = boot.engine.world().create("o");
    o->addComponent<Trivial>();
    for (auto _ : state) benchmark::DoNotOptimize(o->sendMessage("Poke"));
}
BENCHMARK(BM_EngineSendMessage);

void BM_EngineFourLevelPathLookup(benchmark::State& state) {
    Boot boot;
    auto& w = boot.engine.world();
    // Makes 4 × (1 + 10 + 100 + 500) = 2444 objects. The path looked up names the last one created
    // at each level, so a search in creation order meets it last.
    for (int r = 0; r < 4; ++r) {
        auto* root = w.create("Canvas" + std::to_string(r));
        for (int i = 0; i < 10; ++i) {
            auto* a = w.create("Panel" + std::to_string(i), root);
            for (int j = 0; j < 10; ++j) {
                auto* b = w.create("Item" + std::to_string(j), a);
                for (int k = 0; k < 5; ++k) w.create("Leaf" + std::to_string(k), b);
            }
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(w.find("Canvas3/Panel9/Item9/Leaf4"));
}
BENCHMARK(BM_EngineFourLevelPathLookup);

} // namespace
