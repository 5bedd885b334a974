// The game executable: boots the "home" scene and runs the frame loop, in a window or headless.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/state/GameManager.h"
#include "core/state/GameStartup.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ad_service.h"
#include "engine/time/engine.h"
#include "engine/ui/pointer.h"
#include "serverlink/ClientController.h"

#ifdef GAME_WITH_SDL
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_backend.h"
#include "engine/render/painter.h"
#include "engine/render/presenter.h"
#endif

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
    double seconds = -1;
    std::string data;
    std::string content = "content";
    std::string lang;
    std::uint64_t seed = 0;
    bool seeded = false;
    std::string screenshot;
    double after = 0;
    std::string settings;
    int level = 0;
};

std::string defaultDataDir() {
    const char* home = std::getenv("HOME");
    return home ? std::string(home) + "/.local/share/detective" : ".detective";
}

void setUpServices(const Options& o) {
    eng::Services::setSettings(eng::Settings::loadDefault(
        o.settings.empty() ? std::nullopt : std::optional<std::filesystem::path>(o.settings)));
    eng::SystemDeviceOptions device;
    if (!o.lang.empty()) device.language = o.lang;
    device.applicationId = eng::Services::settings().applicationId;
    device.reachable = eng::Services::settings().reachable;
    eng::Services::setDevice(std::make_shared<eng::SystemDevice>(device));
}

#ifdef GAME_WITH_SDL
// The simulated video drawn over the game; in a window also mouse as touches and sound.
void connectWindow(eng::Engine& engine, eng::Presenter& presenter, bool window) {
    presenter.addOverlay([](eng::OverlayPainter& painter) {
        auto* ads = dynamic_cast<eng::SimulatedAdService*>(&eng::Services::ads());
        if (!ads || !ads->playing()) return;
        painter.fillRect({0.05f, 0.05f, 0.08f, 1});
        painter.text("视频播放中", 48, {1, 1, 1, 1}, {0, 40});
        const int left = static_cast<int>(std::ceil(ads->remainingSeconds()));
        painter.text(std::to_string(left), 64, {1, 0.85f, 0.3f, 1}, {0, -60});
    });
    if (!window) return; // an offscreen screenshot: no touches, no sound
    presenter.setPointerHandler([&engine](eng::Presenter::PointerPhase phase, eng::Vec2 p) {
        auto& input = engine.ext<eng::PointerInput>();
        switch (phase) {
        case eng::Presenter::PointerPhase::Down: input.press(p); break;
        case eng::Presenter::PointerPhase::Move: input.move(p); break;
        case eng::Presenter::PointerPhase::Up: input.release(p); break;
        }
    });
    engine.ext<eng::AudioSystem>().setBackend(eng::makeMixerBackend());
}
#endif

} // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"Detective adventure"};
    cli.add_flag("--headless", o.headless, "run without a window");
    auto* framesOpt = cli.add_option("--frames", o.frames, "stop after N frames");
    cli.add_option("--seconds", o.seconds, "stop after S seconds of game time")->excludes(framesOpt);
    cli.add_option("--data", o.data, "folder of the player's saves");
    cli.add_option("--content", o.content, "folder of the game content")->check(CLI::ExistingDirectory);
    cli.add_option("--lang", o.lang, "device language")->check(CLI::IsMember({"zh", "en"}));
    cli.add_option("--seed", o.seed, "seed of the random source")->each([&](const std::string&) { o.seeded = true; });
    auto* shotOpt = cli.add_option("--screenshot", o.screenshot, "save a PNG of what a player sees to FILE");
    cli.add_option("--after", o.after, "seconds of game time before the screenshot")
        ->check(CLI::NonNegativeNumber)
        ->needs(shotOpt);
    cli.add_option("--settings", o.settings, "settings file in place of the shipped one")->check(CLI::ExistingFile);
    cli.add_option("--level", o.level, "enter level N at once, past the home menu")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    if (o.data.empty()) o.data = defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(o.data, ec);
    if (ec) {
        eng::Log::error("cannot create the data folder " + o.data + ": " + ec.message());
        return 1;
    }
    eng::Paths::setContentRoot(o.content);
    eng::Paths::setDataDir(o.data);
    eng::Random::seed(o.seeded ? o.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    setUpServices(o);
    eng::Engine engine;
    GameStartup::install(engine);
    bool shotPending = !o.screenshot.empty();
    bool shotFailed = false;
#ifdef GAME_WITH_SDL
    std::unique_ptr<eng::Presenter> presenter;
    if (!o.headless) {
        presenter = eng::Presenter::openWindow(engine);
        if (!presenter) {
            eng::Log::warning("no window could open; running headless");
            o.headless = true;
        }
    }
    // Headless screenshots are drawn offscreen.
    if (!presenter && shotPending) presenter = eng::Presenter::openOffscreen(engine);
    if (presenter) connectWindow(engine, *presenter, !o.headless);
#else
    if (!o.headless) eng::Log::warning("built without SDL: running headless");
    o.headless = true;
    if (shotPending) {
        eng::Log::error("built without SDL: no screenshot");
        shotPending = false;
        shotFailed = true;
    }
#endif

    ClientController::ConnectToServerBeforeSceneLoad();  // makes the link's dispatcher; connects nowhere
    engine.scenes().loadScene("home");
    if (o.level > 0) {
        engine.frame(0); // the home scene is up
        GameManager::GetInstance().loadLevel(o.level);
    }
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    double elapsed = 0;
    long long frames = 0;
    while (!engine.quitRequested() && !eng::Services::device().quitRequested()) {
        const int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
        const double dt = 1.0 / fps;
        if (!o.headless) {
            std::this_thread::sleep_until(last + std::chrono::duration<double>(dt));
        }
        last = clock::now();
        engine.frame(dt);
        elapsed += dt;
        ++frames;
#ifdef GAME_WITH_SDL
        if (shotPending && elapsed + 1e-9 >= o.after) {
            shotPending = false;
            shotFailed = !presenter || !presenter->saveScreenshot(o.screenshot);
        }
#endif
        if (o.frames >= 0 && frames >= o.frames) break;
        if (o.seconds >= 0 && elapsed + 1e-9 >= o.seconds) break;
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
