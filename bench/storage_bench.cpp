#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/storage_floor.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"
#include "engine/storage/prefs.h"
#include "engine/storage/save_lib.h"

namespace {
// A fresh data folder for one benchmark, removed afterwards.
class TempDataDir {
public:
    TempDataDir() {
        eng::Statics::resetAll();
        std::string tmpl = (std::filesystem::temp_directory_path() / "storage-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
        eng::Paths::setDataDir(dir_);
        eng::SaveLib::setDefaults({"bench-device"});
    }
    ~TempDataDir() {
        eng::Statics::resetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

eng::SaveLib::Dict bigDict() {
    eng::SaveLib::Dict d;
    d.reserve(2000);
    for (int i = 0; i < 2000; ++i) d.emplace_back("item_" + std::to_string(i), "value of entry " + std::to_string(i * 7));
    return d;
}
} // namespace

static void StoragePrefsSetInt(benchmark::State& state) {
    TempDataDir data;
    int i = 0;
    for (auto _ : state) {
        eng::Prefs::setInt("bench_key_" + std::to_string(i % 64), i);
        ++i;
    }
}
// Each set is a committed transaction; repetitions report the median.
BENCHMARK(StoragePrefsSetInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

static void StoragePrefsGetInt(benchmark::State& state) {
    TempDataDir data;
    for (int i = 0; i < 200; ++i) eng::Prefs::setInt("bench_key_" + std::to_string(i), i);
    const std::string key = "bench_key_123";
    for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::getInt(key));
}
BENCHMARK(StoragePrefsGetInt);

static void StoragePrefsGetString(benchmark::State& state) {
    TempDataDir data;
    eng::Prefs::setString("玩家名字", "侦探小王");
    for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::getString("玩家名字"));
}
BENCHMARK(StoragePrefsGetString);

static void StorageSaveDict2000(benchmark::State& state) {
    TempDataDir data;
    const auto dict = bigDict();
    eng::SaveLib::saveDict("warm", dict, "bench"); // derives the key once
    for (auto _ : state) benchmark::DoNotOptimize(eng::SaveLib::saveDict("inventory", dict, "bench"));
}
BENCHMARK(StorageSaveDict2000)->Unit(benchmark::kMicrosecond);

// Loads the 2000 entries with `load` in turn with the floor: reading and opening the same bytes.
// Counters: floor_us, and ratio, load / floor.
template <class Load>
void loadAgainstFloor(benchmark::State& state, Load load) {
    TempDataDir data;
    eng::SaveLib::saveDict("inventory", bigDict(), "bench");
    StorageFloor floor(StorageFloor::payloadOf("bench", "inventory"));
    runAgainstFloor(state, load, [&] { return floor.read(); });
}

// Into the same dictionary each time, as the object-state store reloads its own.
static void StorageLoadDict2000(benchmark::State& state) {
    eng::SaveLib::Dict d;
    loadAgainstFloor(state, [&] {
        const bool ok = eng::SaveLib::loadDictInto("inventory", d, "bench");
        benchmark::DoNotOptimize(d.data());
        return ok && d.size() == 2000;
    });
}
BENCHMARK(StorageLoadDict2000)->UseManualTime()->Repetitions(3)->DisplayAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Into a new dictionary each time: every entry's memory is allocated and freed again.
static void StorageLoadDict2000Fresh(benchmark::State& state) {
    loadAgainstFloor(state, [] {
        auto d = eng::SaveLib::loadDict("inventory", {}, "bench");
        benchmark::DoNotOptimize(d.data());
        return d.size() == 2000;
    });
}
BENCHMARK(StorageLoadDict2000Fresh)
    ->UseManualTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The load's floor alone: the same number of bytes read back and opened, no dictionary work.
static void StorageLoadDict2000Floor(benchmark::State& state) {
    TempDataDir data;
    eng::SaveLib::saveDict("inventory", bigDict(), "bench");
    StorageFloor floor(StorageFloor::payloadOf("bench", "inventory"));
    for (auto _ : state)
        if (!floor.read()) state.SkipWithError("floor read failed");
}
BENCHMARK(StorageLoadDict2000Floor)->Repetitions(3)->DisplayAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
