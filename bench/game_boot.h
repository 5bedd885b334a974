#pragma once
// The game on the shipped content in a scratch data folder, drawn offscreen by the software painter,
// for benchmarks that time or weigh what a player's frames cost.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/state/GameManager.h"
#include "core/state/GameStartup.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/base/statics.h"
#include "engine/render/presenter.h"
#include "engine/services/device_service.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "serverlink/ClientController.h"

class GameBoot {
public:
    static constexpr double kFrame = 1.0 / 30;

    GameBoot() {
        eng::Statics::resetAll();
        eng::Log::setEnabled(false);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::Paths::setContentRoot(GAME_CONTENT_DIR);
        eng::Paths::setDataDir(dir_);
        eng::Random::seed(1);
        eng::SystemDeviceOptions device;
        device.language = "zh";
        device.launchUrls = false;
        eng::Services::setDevice(std::make_shared<eng::SystemDevice>(device));
        engine_ = std::make_unique<eng::Engine>();
        GameStartup::install(*engine_);
        presenter_ = eng::Presenter::openOffscreen(*engine_);
        ClientController::ConnectToServerBeforeSceneLoad();
        engine_->scenes().loadScene("home");
        frames(2);
    }
    ~GameBoot() {
        presenter_.reset();
        engine_.reset();
        eng::Statics::resetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    bool drawing() const { return presenter_ != nullptr; }
    eng::Engine& engine() { return *engine_; }
    eng::Presenter* presenter() { return presenter_.get(); }

    // Enters level 1 through the loading screen, resuming in room "scene<room>", and lets it settle.
    void enterRoom(int room) {
        eng::Prefs::setInt("curScene_1", room);
        eng::Prefs::setString("curSceneTX_1", "");
        GameManager::GetInstance().loadLevel(1);
        for (int i = 0; i < 300 && !(engine_->scenes().activeScene() == "gameScene"); ++i) frame();
        frames(60);
    }

    // One frame of the game as the window runs it: the logic, then the drawing.
    void frame() {
        engine_->frame(kFrame);
        if (presenter_) presenter_->render();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

private:
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("game-bench-" + std::to_string(::getpid()));
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::Presenter> presenter_;
};
