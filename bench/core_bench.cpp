// Cost of one object-state write: the whole dictionary is encrypted and saved every time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "bench/storage_floor.h"
#include "core/store/SQLManager.h"
#include "core/store/SQLiteTT.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"
#include "engine/services/device_service.h"
#include "engine/services/services.h"
#include "engine/time/engine.h"

namespace {

// A store holding 2000 entries in a fresh data folder, removed afterwards.
class StoreWith2000Entries {
public:
    StoreWith2000Entries() {
        eng::Statics::resetAll();
        eng::Log::setEnabled(false);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::Paths::setDataDir(dir_);
        eng::Services::install(std::make_shared<eng::FakeDevice>());
        engine_.emplace();
        for (int i = 0; i < 2000; ++i) sql().SaveDataByKey("_OverGuiZi", 1, i % 40, i, 1);
    }
    ~StoreWith2000Entries() {
        engine_.reset();
        eng::Statics::resetAll();
        std::filesystem::remove_all(dir_);
    }
    SQLManager& sql() { return SQLManager::GetInstance(); }
    // Plaintext bytes of one save of the dictionary.
    size_t payloadBytes() const {
        return StorageFloor::payloadOf(eng::SaveLib::kDefaultFile, SQLiter::SQLiteTT::SQL_TABLE_NAME);
    }

private:
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "core-bench-data";
    std::optional<eng::Engine> engine_;
};

// Counters: floor_us, the floor measured in turn with each write, and ratio, write / floor.
void BM_CoreStoreWriteWith2000Entries(benchmark::State& state) {
    StoreWith2000Entries store;
    StorageFloor floor(store.payloadBytes());
    int i = 0;
    runAgainstFloor(
        state,
        [&] {
            // Rewrites an existing entry, flipping its value each pass: the size stays that of the floor.
            const int entry = i % 2000;
            store.sql().SaveOverGuiZi(1, entry % 40, entry, (i++ / 2000) % 2);
            return true;
        },
        [&] { return floor.write(); });
    state.counters["bytes"] = static_cast<double>(store.payloadBytes());
}
BENCHMARK(BM_CoreStoreWriteWith2000Entries)
    ->UseManualTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The floor alone: the same bytes sealed and committed, no dictionary work.
void BM_CoreStoreWriteFloor(benchmark::State& state) {
    StoreWith2000Entries store;
    StorageFloor floor(store.payloadBytes());
    for (auto _ : state)
        if (!floor.write()) state.SkipWithError("floor write failed");
}
BENCHMARK(BM_CoreStoreWriteFloor)->Repetitions(3)->DisplayAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace
