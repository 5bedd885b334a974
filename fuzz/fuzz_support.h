#pragma once
// Shared set-up of the fuzz targets: a private scratch folder, a quiet log and, where a target
// needs the game's singletons, a headless engine on a fake device.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"
#include "engine/object/game_object.h"
#include "engine/scene/loader.h"
#include "engine/services/device_service.h"
#include "engine/services/services.h"
#include "engine/time/engine.h"

namespace fuzz {

// GAME_FUZZ_SCRATCH (scripts/fuzz makes and removes one per run), else a folder of this process,
// in memory where the system offers it: the storage targets sync files on every write.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        if (const char* given = std::getenv("GAME_FUZZ_SCRATCH")) return std::filesystem::path(given);
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                        : std::filesystem::temp_directory_path();
        auto d = base / ("game-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Hostile input makes the code under test report a lot; none of it is the fuzzer's business.
inline void quietLog() {
    eng::Log::setEnabled(false);
    eng::Log::setSink([](eng::LogLevel, const std::string&) {});
}

inline void writeFile(const std::filesystem::path& p, std::string_view bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view text(const std::uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// One node with one component of `type` whose designer fields are the input's JSON object, built
// by the loader as a template is (field readers and the component's own checks); null when the
// input is no object or the loader refuses it, which must then say why.
inline std::unique_ptr<eng::GameObject> buildComponent(const std::string& type, const std::uint8_t* data, size_t size) {
    auto fields = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (!fields.is_object()) return nullptr;
    fields["type"] = type;
    const nlohmann::json node = {{"name", "fuzz"}, {"components", nlohmann::json::array({fields})}};
    std::string error;
    auto root = eng::Loader::buildTemplate(node, "fuzz.json", error);
    if (!root && error.empty()) __builtin_trap(); // every refusal says why
    return root;
}

// A fresh process state with an engine, as the game has it after start-up.
class Game {
public:
    explicit Game(const std::filesystem::path& content) {
        eng::Statics::resetAll();
        quietLog();
        eng::Paths::setContentRoot(content);
        eng::Paths::setDataDir(scratch() / "data");
        eng::Services::setDevice(std::make_shared<eng::FakeDevice>());
        engine_ = std::make_unique<eng::Engine>();
    }
    ~Game() {
        engine_->quit();
        engine_.reset();
        eng::Statics::resetAll();
    }
    eng::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<eng::Engine> engine_;
};

} // namespace fuzz
