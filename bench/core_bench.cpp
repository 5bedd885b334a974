// Cost of one object-state write: the whole dictionary is encrypted and saved every time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/store/SQLManager.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"
#include "engine/services/device_service.h"
#include "engine/services/services.h"
#include "engine/time/engine.h"

namespace {

void BM_CoreStoreWriteWith2000Entries(benchmark::State& state) {
    eng::Statics::resetAll();
    eng::Log::setEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "core-bench-data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Paths::setDataDir(dir);
    eng::Services::install(std::make_shared<eng::FakeDevice>());
    {
        eng::Engine engine;
        auto& sql = SQLManager::GetInstance();
        for (int i = 0; i < 2000; ++i) sql.SaveDataByKey("_OverGuiZi", 1, i % 40, i, 1);
        int i = 0;
        for (auto _ : state) sql.SaveOverGuiZi(1, 3, i++ % 2000, 0);
    }
    eng::Statics::resetAll();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CoreStoreWriteWith2000Entries)->Unit(benchmark::kMillisecond);

} // namespace
