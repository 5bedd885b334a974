/*
 * Runs the whole engine inside a test: it boots on a data folder with fake services, steps frames
 * by hand and plays pointer input. boot() resets the process-wide state, sets paths, seed and
 * clock, installs the services and builds the Engine last; shutdown() undoes this, and restart()
 * is the two in a row on the same folder. Time moves only through frames() and advance(), which
 * step the fixed clock and the engine together. The pointer calls end in frames(), so a tap or
 * drag also passes game time.
 */
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <unistd.h>

#include "engine/base/main_thread.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/base/statics.h"
#include "engine/base/wall_clock.h"
#include "engine/physics/collider2d.h"
#include "engine/services/fake_ad_service.h"
#include "engine/services/fake_http_client.h"
#include "engine/services/json_analytics.h"
#include "engine/services/services.h"

#ifndef GAME_CONTENT_DIR
#define GAME_CONTENT_DIR "content"
#endif

namespace eng::testing {

// The sink holds a pointer to this object, so the destructor has to remove it. Harness declares
// its log before the engine, so it also outlives the engine's teardown.
LogCapture::LogCapture() {
    Log::setSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() { Log::setSink({}); }

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

namespace {
// The process id separates test processes running side by side and the counter separates harnesses
// within one, as in game-test-4321-0 and game-test-4321-1. An earlier process may have had the
// same id, so leftovers are removed first.
std::filesystem::path makeTempDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
        ("game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.content.empty()) options_.content = GAME_CONTENT_DIR;
    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDir();
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
        std::filesystem::create_directories(dataDir_);
    }
    // Virtual dispatch does not reach a derived class during construction, so an overridden boot()
    // runs only from restart().
    Harness::boot();
}

Harness::~Harness() {
    // The engine goes first, so that it is no longer using the folder when it is removed. A folder
    // given by the caller is kept.
    shutdown();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void Harness::boot() {
    Statics::resetAll();
    Paths::setContentRoot(options_.content);
    Paths::setDataDir(dataDir_);
    Random::seed(options_.seed);
    // A restart sets the clock back to its starting value and reseeds, so saved times may then lie
    // ahead of the clock: 60 frames of 1/30 s leave them up to 2 s ahead.
    WallClock::setFixed(options_.wallClock);
    Log::setEnabled(false);
    // The device keeps its id in the data folder, so a restart reads the same encrypted saves.
    SystemDeviceOptions device;
    device.language = options_.language;
    device.applicationId = Services::settings().applicationId;
    device.launchUrls = false;
    device_ = std::make_shared<SystemDevice>(device);
    Services::setDevice(device_);
    analytics_ = std::make_shared<AnalyticsRecorder>();
    Services::install(analytics_);
    ads_ = std::make_shared<FakeAdService>();
    Services::setAds(ads_);
    http_ = std::make_shared<FakeHttpClient>();
    Services::setHttp(http_);
    engine_ = std::make_unique<Engine>();
}

void Harness::shutdown() {
    // Makes a second call do nothing, for instance the destructor's after a derived class has
    // already shut down.
    if (!engine_) return;
    engine_->quit();
    engine_.reset();
    MainThread::clear();
    Statics::resetAll();
}

void Harness::restart() {
    shutdown();
    boot();
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        WallClock::advance(options_.frameTime);
        engine_->frame(options_.frameTime);
    }
}

void Harness::advance(double seconds) {
    // With frames of 1/30 s, 0.05 s runs one full frame and one of 1/60 s. The threshold keeps a
    // rounding remainder from adding another frame. The frame time must be above zero for the loop
    // to end.
    while (seconds > 1e-9) {
        const double dt = std::min(seconds, options_.frameTime);
        WallClock::advance(dt);
        engine_->frame(dt);
        seconds -= dt;
    }
}

void Harness::loadScene(const std::string& name) {
    engine_->scenes().loadScene(name);
    // Gives a pending load at most three frames; success is then judged by the active scene's name
    // alone.
    for (int i = 0; i < 3 && engine_->scenes().loadPending(); ++i) frames(1);
    if (engine_->scenes().activeScene() == name) return;
    std::string recent;
    const auto lines = log_.lines();
    // With 12 lines this starts at index 7. The size is compared first because the unsigned
    // subtraction would wrap for fewer than 5.
    for (size_t i = lines.size() > 5 ? lines.size() - 5 : 0; i < lines.size(); ++i) recent += "\n  " + lines[i].text;
    ADD_FAILURE() << "scene \"" << name << "\" did not load; last log lines:" << recent;
}

GameObject* Harness::find(std::string_view path) const { return engine_->world().find(path); }

GameObject& Harness::get(std::string_view path) const {
    GameObject* g = find(path);
    if (!g) {
        ADD_FAILURE() << "no object at \"" << path << "\"";
        // A reference cannot be null, so the test is left by exception; ADD_FAILURE alone would
        // let it run on.
        throw std::runtime_error("missing object " + std::string(path));
    }
    return *g;
}

namespace {
std::string describe(const GameObject& o) { return "\"" + o.path() + "\""; }
} // namespace

std::string Harness::tapBlocker(std::string_view path) {
    GameObject* node = find(path);
    if (!node) return "no object at \"" + std::string(path) + "\"";
    if (!node->activeInHierarchy()) return describe(*node) + " is inactive";
    const Vec2 centre = node->transform().position().xy();
    GameObject* hit = pointer().raycast(centre);
    if (hit) {
        // A hit on a child counts, such as a label inside the button. Any other hit ends the
        // search here, so colliders are consulted only where the raycast finds nothing.
        if (hit == node || hit->isDescendantOf(*node)) return {};
        return describe(*node) + " is covered by " + describe(*hit) + " at its centre";
    }
    if (Collider2D* c = pointer().colliderAt(centre))
        if (&c->gameObject() == node || c->gameObject().isDescendantOf(*node)) return {};
    return "nothing of " + describe(*node) + " takes hits at its centre (" + std::to_string(centre.x) + ", " +
        std::to_string(centre.y) + ")";
}

bool Harness::canTap(std::string_view path) { return tapBlocker(path).empty(); }

bool Harness::slippedFrom(std::string_view path, Vec2 pressPoint) {
    GameObject* node = find(path);
    // A node that vanished or was disabled by the press counts as not slipped, so tap() does not
    // press again.
    if (!node || !node->activeInHierarchy()) return false;
    if ((node->transform().position().xy() - pressPoint).length() < 0.01f) return false;
    // Movement alone is not a slip: a wide button shifted by a few units may still lie under the
    // press point.
    if (GameObject* hit = pointer().raycast(pressPoint)) return hit != node && !hit->isDescendantOf(*node);
    Collider2D* c = pointer().colliderAt(pressPoint);
    return !c || (&c->gameObject() != node && !c->gameObject().isDescendantOf(*node));
}

void Harness::tap(std::string_view path) {
    constexpr int kAttempts = 30;
    // Each attempt takes two frames, so the limit is 60 frames, or 2 s at the default frame time.
    // A blocked node fails at once instead of being waited for.
    for (int i = 0; i < kAttempts; ++i) {
        const std::string why = tapBlocker(path);
        if (!why.empty()) {
            ADD_FAILURE() << "cannot tap: " << why;
            return;
        }
        const Vec2 centre = find(path)->transform().position().xy();
        press(centre.x, centre.y);
        // Checked before the release, because handling the click may itself move or close the
        // node.
        const bool slipped = slippedFrom(path, centre);
        release(centre.x, centre.y);
        if (!slipped) return;
    }
    ADD_FAILURE() << "cannot tap: \"" << path << "\" keeps moving from under the pointer";
}

void Harness::tapAt(float x, float y) {
    press(x, y);
    release(x, y);
}

void Harness::press(float x, float y) {
    pointer().press({x, y});
    frames(1);
}

void Harness::move(float x, float y) {
    pointer().move({x, y});
    frames(1);
}

void Harness::release(float x, float y) {
    pointer().release({x, y});
    frames(1);
}

void Harness::drag(Vec2 from, Vec2 to, int steps) {
    press(from.x, from.y);
    // Avoids dividing by zero. From 0 to 100 in 5 steps the moves land on 20, 40, 60, 80 and 100,
    // so the release happens where the last move ended.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(lerp(from.x, to.x, t), lerp(from.y, to.y, t));
    }
    release(to.x, to.y);
}

} // namespace eng::testing
