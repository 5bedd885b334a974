#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/time/engine.h"
#include "engine/ui/pointer.h"

namespace eng {
class AnalyticsRecorder;
class FakeAdService;
class FakeHttpClient;
class SystemDevice;
} // namespace eng

namespace eng::testing {

// Every log line of a test, kept for assertions. Worker threads may write while a test reads, so
// every access takes the lock and lines() hands out a copy.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    std::vector<Line> lines() const;
    bool contains(std::string_view fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

struct HarnessOptions {
    std::filesystem::path content; // empty: the shipped content
    std::filesystem::path dataDir; // empty: a fresh temporary folder, removed afterwards
    std::string language = "zh";
    std::uint64_t seed = 1;
    std::int64_t wallClock = 1767225600; // 2026-01-01 00:00:00 UTC
    double frameTime = 1.0 / 30.0;
};

// Boots the engine headless on a data folder and a content root, with a fixed clock and seed.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const HarnessOptions& options() const { return options_; }

    // Requests a scene and runs frames until it is the active one (fails the test otherwise).
    void loadScene(const std::string& name);
    void frames(int n);
    // Runs whole frames of the harness frame time, the last one shortened to land exactly.
    void advance(double seconds);
    // Absolute path across the scene roots, inactive objects included.
    GameObject* find(std::string_view path) const;
    GameObject& get(std::string_view path) const; // fails the test when missing

    LogCapture& log() { return log_; }
    // The recording services of the current run (new ones after each restart).
    AnalyticsRecorder& analytics() { return *analytics_; }
    FakeAdService& ads() { return *ads_; }
    FakeHttpClient& http() { return *http_; }
    SystemDevice& device() { return *device_; }

    // Pointer input as a player gives it, in canvas units; each call runs frames so the input is
    // handled in the input phase, as in the game.
    PointerInput& pointer() { return engine_->ext<PointerInput>(); }
    // Presses and releases at the node's world centre (two frames). Fails the test, naming the
    // reason, when a player could not tap it there: missing, inactive, covered, or nothing of it
    // under its centre takes hits. A node that moves from under the press (a popup still scaling
    // in) gets no click, so the tap is made again where the node is then, as a player would.
    void tap(std::string_view path);
    bool canTap(std::string_view path);
    // Why the node cannot be tapped; empty when it can.
    std::string tapBlocker(std::string_view path);
    void tapAt(float x, float y);
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    // Press at from, `steps` moves (one frame each) ending at to, release at to.
    void drag(Vec2 from, Vec2 to, int steps = 5);

    // Quits the game and starts it again on the same data folder, from a fresh process state.
    void restart();

protected:
    virtual void boot();
    void shutdown();

private:
    // Whether the node has moved since the press, so that the press point no longer reaches it.
    bool slippedFrom(std::string_view path, Vec2 pressPoint);

    HarnessOptions options_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<AnalyticsRecorder> analytics_;
    std::shared_ptr<FakeAdService> ads_;
    std::shared_ptr<FakeHttpClient> http_;
    std::shared_ptr<SystemDevice> device_;
};

} // namespace eng::testing
