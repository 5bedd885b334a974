#pragma once
// The engine harness plus the game's own steps: start at the home menu, enter a level, restart.
#include <string>
#include <vector>

#include "engine/testing/harness.h"

class GameHarness : public eng::testing::Harness {
public:
    // Who starts the game at the home menu. A returning player has accepted the consent and has had
    // today's login reward, so the menu opens with no popup over it; on a first start the menu grants
    // the daily reward and asks for consent, as for a new player.
    enum class Player { Returning, FirstStart };

    explicit GameHarness(eng::testing::HarnessOptions options = {}, Player player = Player::Returning);
    // Fails the test when the shipped content printed a content warning during the run (a test on
    // content of its own is not checked).
    ~GameHarness() override;
    // For a test that breaks the shipped content on purpose: its warnings do not fail it.
    void allowContentWarnings() { contentWarningsAllowed_ = true; }
    // The content warnings printed since this harness started.
    std::vector<std::string> contentWarnings() const;

    // From wherever the game is, as a player would: load the level through the transit scene.
    void enterLevel(int level);
    // Runs frames until the scene is active; fails the test after maxSeconds.
    void runUntilScene(const std::string& scene, double maxSeconds = 5);
    // Quits and starts the game again on the same data folder, at the home menu (as the same kind
    // of player: a returning player is again one who accepted and had today's reward).
    void restartGame();
    // Hides the home menu's buttons, for tests that lay out objects of their own on the home screen.
    void hideHomeMenu();
    const std::string& scene() { return engine().scenes().activeScene(); }
    // The name of the view on top of the panel stack ("" with none open).
    static std::string topView();
    // Taps "next" through the open talk until it closes; fails the test when it never does.
    void talkThrough();
    // The town's stick: a finger held `dx` to one side for `seconds`, then lifted.
    void walk(float dx, double seconds);
    // The rewarded video that is playing runs to its end (reward, then close), and a frame passes
    // so that the next one loads.
    void watchRewardVideo();

protected:
    void boot() override;

private:
    void startAtHome();
    Player player_;
    size_t contentWarningsBefore_ = 0;
    bool contentWarningsAllowed_ = false;
};
