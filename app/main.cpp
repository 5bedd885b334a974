// The game executable: boots the "home" scene and runs the frame loop, in a window or headless.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>
#include <utility>

#include "app/options.h"
#include "core/state/GameManager.h"
#include "core/state/GameStartup.h"
#include "core/store/SQLiteTT.h"
#include "core/texts/otherInfo.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ad_service.h"
#include "engine/time/engine.h"
#include "engine/ui/pointer.h"
#include "serverlink/ClientController.h"

#ifdef GAME_WITH_SDL
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_backend.h"
#include "engine/render/painter.h"
#include "engine/render/presenter.h"
#include "engine/scene/resources.h"
#endif

namespace {

// The signal handler only raises this flag. The loop in main tests it before each frame, so a
// frame in progress finishes and the shutdown after the loop still runs.
std::atomic<bool> g_interrupted{false};
void onInterrupt(int) { g_interrupted = true; }

void setUpServices(const Options& o, eng::Settings settings) {
    eng::Services::setSettings(std::move(settings));
    eng::SystemDeviceOptions device;
    if (!o.lang.empty()) device.language = o.lang;
    device.applicationId = eng::Services::settings().applicationId;
    device.reachable = eng::Services::settings().reachable;
    eng::Services::setDevice(std::make_shared<eng::SystemDevice>(device));
}

#ifdef GAME_WITH_SDL
constexpr int kVideoPlayingRow = 10713; // "a video is playing", in the interface text table

// The simulated video drawn over the game; in a window also mouse as touches.
void connectWindow(eng::Engine& engine, eng::Presenter& presenter, bool window) {
    presenter.addOverlay([](eng::OverlayPainter& painter) {
        auto* ads = dynamic_cast<eng::SimulatedAdService*>(&eng::Services::ads());
        if (!ads || !ads->playing()) return;
        painter.fillRect({0.05f, 0.05f, 0.08f, 1});
        painter.text(otherInfo::getInfo(kVideoPlayingRow), 48, {1, 1, 1, 1}, {0, 40});
        const int left = static_cast<int>(std::ceil(ads->remainingSeconds()));
        painter.text(std::to_string(left), 64, {1, 0.85f, 0.3f, 1}, {0, -60});
    });
    if (!window) return; // an offscreen screenshot: no touches
    presenter.setPointerHandler([&engine](eng::Presenter::PointerPhase phase, eng::Vec2 p) {
        auto& input = engine.ext<eng::PointerInput>();
        switch (phase) {
        case eng::Presenter::PointerPhase::Down: input.press(p); break;
        case eng::Presenter::PointerPhase::Move: input.move(p); break;
        case eng::Presenter::PointerPhase::Up: input.release(p); break;
        }
    });
}

// Sound in a window. Opened once the first frame is shown, so probing for the audio device stays
// off the way to it; the menus start their music a second in.
void connectSound(eng::Engine& engine) {
    std::string whyNot;
    if (auto mixer = eng::makeMixerBackend(whyNot)) engine.ext<eng::AudioSystem>().setBackend(std::move(mixer));
    else eng::Log::warning("no sound device (" + whyNot + "); playing without sound");
}
// The pictures a scene's data names, so the first frame of it finds them decoded.
void collectSprites(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == "sprite" && value.is_string() && !value.get_ref<const std::string&>().empty())
                out.push_back(value.get<std::string>());
            else collectSprites(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& item : node) collectSprites(item, out);
    }
}

eng::PresenterOptions presenterOptions() {
    eng::PresenterOptions options;
    if (const nlohmann::json* home = eng::Resources::json("scenes/home")) collectSprites(*home, options.firstPictures);
    std::sort(options.firstPictures.begin(), options.firstPictures.end());
    options.firstPictures.erase(std::unique(options.firstPictures.begin(), options.firstPictures.end()),
                                options.firstPictures.end());
    return options;
}
#endif

// With GAME_BENCH_FIRST_FRAME set (scripts/bench-process startup), the moment the first frame is
// shown: monotonic clock and the process's CPU time so far, in nanoseconds.
void markFirstFrame() {
    if (!std::getenv("GAME_BENCH_FIRST_FRAME")) return;
    timespec now{}, cpu{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("first frame %lld %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec, cpu.tv_sec * 1000000000LL + cpu.tv_nsec);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (auto code = parseCommandLine(argc, argv, o, std::cout, std::cerr)) return *code;
    eng::Log::setVerbose(o.verbose);
    GameManager::isDebug = o.verbose; // the game's own logging switch follows --verbose
    if (const std::string problem = contentProblem(o); !problem.empty()) {
        eng::Log::error(problem);
        return 1;
    }
    eng::Paths::setContentRoot(o.content);
    std::string settingsError;
    auto settings = loadSettings(o, settingsError);
    if (!settings) {
        eng::Log::error(settingsError);
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.data, ec);
    if (ec) {
        eng::Log::error("cannot create the data folder " + o.data + ": " + ec.message());
        return 1;
    }
    eng::Paths::setDataDir(o.data);
    eng::Random::seed(o.seeded ? o.seed
                               : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    setUpServices(o, std::move(*settings));
    eng::Engine engine;
    GameStartup::install(engine);
    bool shotPending = !o.screenshot.empty();
    bool shotFailed = false;
    // The save store opens and its key is derived on workers while the window opens.
    bool keyPrepared = false;
    auto prepareKey = [&keyPrepared] {
        if (std::exchange(keyPrepared, true)) return;
        SQLiter::SQLiteTT::prepareKey();
    };
#ifdef GAME_WITH_SDL
    std::unique_ptr<eng::Presenter> presenter;
    if (!o.headless) {
        auto options = presenterOptions();
        options.onVideoReady = prepareKey;
        presenter = eng::Presenter::openWindow(engine, std::move(options));
        if (!presenter) {
            eng::Log::warning("no window could open; running headless");
            o.headless = true;
        }
    }
    // Headless screenshots are drawn offscreen.
    if (!presenter && shotPending) presenter = eng::Presenter::openOffscreen(engine, presenterOptions());
    if (presenter) connectWindow(engine, *presenter, !o.headless);
    bool soundPending = presenter && !o.headless;
#else
    if (!o.headless) eng::Log::warning("built without SDL: running headless");
    o.headless = true;
    if (shotPending) {
        eng::Log::error("built without SDL: no screenshot");
        shotPending = false;
        shotFailed = true;
    }
#endif

    prepareKey();                                       // without a window
    ClientController::ConnectToServerBeforeSceneLoad(); // makes the link's dispatcher; connects nowhere
    engine.scenes().loadScene("home");
    if (o.level > 0) {
        engine.frame(0); // the home scene is up
        GameManager::GetInstance().loadLevel(o.level);
    }
    // A screenshot without --seconds or --frames ends the run; an unbounded headless run goes on,
    // paced like the window, until interrupted.
    const bool stopAfterShot = shotPending && !o.bounded();
    const bool paced = !o.headless || (!o.bounded() && !stopAfterShot);
    if (o.headless && paced)
        eng::Log::info("running headless until interrupted (Ctrl+C); --seconds S or --frames N bound the run");
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    double elapsed = 0;
    long long frames = 0;
    while (!g_interrupted && !engine.quitRequested() && !eng::Services::device().quitRequested()) {
        const int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
        const double dt = 1.0 / fps;
        // The first frame is due at once.
        if (paced && frames > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(dt));
        last = clock::now();
        engine.frame(dt);
        elapsed += dt;
        ++frames;
        if (frames == 1 && !o.headless) markFirstFrame();
#ifdef GAME_WITH_SDL
        if (shotPending && elapsed + 1e-9 >= o.after) {
            shotPending = false;
            shotFailed = !presenter || !presenter->saveScreenshot(o.screenshot);
            if (stopAfterShot) break;
        }
#endif
        if (o.frames >= 0 && frames >= o.frames) break;
        if (o.seconds >= 0 && elapsed + 1e-9 >= o.seconds) break;
#ifdef GAME_WITH_SDL
        if (soundPending) {
            soundPending = false;
            connectSound(engine);
        }
#endif
    }
    engine.quit();
#ifdef GAME_WITH_SDL
    presenter.reset();
#endif
    if (shotPending) {
        eng::Log::error("the game stopped before the screenshot was due");
        return 1;
    }
    return shotFailed ? 1 : 0;
}
