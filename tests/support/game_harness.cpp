#include "game_harness.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GameStartup.h"

GameHarness::GameHarness(eng::testing::HarnessOptions options) : Harness(std::move(options)) {
    GameStartup::install(engine()); // the base constructor's boot is not the override
    startAtHome();
}

void GameHarness::boot() {
    Harness::boot();
    GameStartup::install(engine());
}

void GameHarness::startAtHome() {
    loadScene("home");
    frames(1);
}

void GameHarness::runUntilScene(const std::string& name, double maxSeconds) {
    const double step = options().frameTime;
    for (double t = 0; t < maxSeconds; t += step) {
        if (scene() == name && !engine().scenes().loadPending()) return;
        frames(1);
    }
    if (scene() != name) ADD_FAILURE() << "never reached scene \"" << name << "\"; still in \"" << scene() << "\"";
}

void GameHarness::enterLevel(int level) {
    GameManager::GetInstance().loadLevel(level);
    runUntilScene("loading", 1);
    runUntilScene(level >= 1 && level <= GameManager::Max_level ? "gameScene" : "home");
    frames(1);
}

void GameHarness::restartGame() {
    restart();
    startAtHome();
}
