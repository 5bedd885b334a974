#pragma once
// The engine harness plus the game's own steps: start at the home menu, enter a level, restart.
#include <string>

#include "engine/testing/harness.h"

class GameHarness : public eng::testing::Harness {
public:
    explicit GameHarness(eng::testing::HarnessOptions options = {});

    // From wherever the game is, as a player would: load the level through the transit scene.
    void enterLevel(int level);
    // Runs frames until the scene is active; fails the test after maxSeconds.
    void runUntilScene(const std::string& scene, double maxSeconds = 5);
    // Quits and starts the game again on the same data folder, at the home menu.
    void restartGame();
    const std::string& scene() { return engine().scenes().activeScene(); }

protected:
    void boot() override;

private:
    void startAtHome();
};
