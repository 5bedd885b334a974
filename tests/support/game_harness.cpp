/*
 * Drives the game through the engine harness by loading scenes, running frames and sending
 * touches, then checking where the game ended up. Startup installs the game into the engine and
 * opens the home scene; the other steps build on that. Waiting is measured in simulated frame
 * time, so it does not depend on the machine's speed. The count of content warnings taken at
 * construction lets the destructor report only those printed since.
 */
#include "game_harness.h"

#include <gtest/gtest.h>

#include "core/panels/PanelManager.h"
#include "engine/base/content_warnings.h"
#include "core/state/GameManager.h"
#include "core/state/GameStartup.h"
#include "engine/services/fake_ad_service.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "menus/home/homePanel.h"

GameHarness::GameHarness(eng::testing::HarnessOptions options, Player player)
    : Harness(std::move(options)), player_(player), contentWarningsBefore_(eng::ContentWarnings::printedCount()) {
    GameStartup::install(engine()); // the base constructor's boot is not the override
    startAtHome();
}

GameHarness::~GameHarness() {
    if (contentWarningsAllowed_ || options().content != std::filesystem::path(GAME_CONTENT_DIR)) return;
    const auto warnings = contentWarnings();
    if (warnings.empty()) return;
    std::string list;
    for (const auto& w : warnings) list += "\n  " + w;
    ADD_FAILURE() << "the shipped content printed " << warnings.size() << " content warning(s):" << list;
}

std::vector<std::string> GameHarness::contentWarnings() const {
    return eng::ContentWarnings::printedSince(contentWarningsBefore_);
}

void GameHarness::boot() {
    Harness::boot();
    GameStartup::install(engine());
}

void GameHarness::startAtHome() {
    // Written before the scene loads, so the home menu already finds the consent and today's login
    // stamp when it opens.
    if (player_ == Player::Returning) {
        eng::Prefs::setInt(homePanel::kClauseKey, 1);
        eng::Prefs::setString(homePanel::kLastLoginKey, homePanel::todayStamp());
    }
    loadScene("home");
    frames(1);
}

// A fatal assertion leaves only this function; the calling test carries on.
void GameHarness::hideHomeMenu() {
    homePanel* menu = homePanel::instance.get();
    ASSERT_NE(menu, nullptr) << "the home menu is not up";
    menu->hied();
}

void GameHarness::runUntilScene(const std::string& name, double maxSeconds) {
    const double step = options().frameTime;
    for (double t = 0; t < maxSeconds; t += step) {
        // The name alone is not enough: going from home to home, it matches while the load is
        // still pending.
        if (scene() == name && !engine().scenes().loadPending()) return;
        frames(1);
    }
    if (scene() != name) ADD_FAILURE() << "never reached scene \"" << name << "\"; still in \"" << scene() << "\"";
}

void GameHarness::enterLevel(int level) {
    GameManager::GetInstance().loadLevel(level);
    runUntilScene("loading", 1);
    // A level outside 1 to Max_level is expected to end up back at home, so level 0 waits for
    // "home".
    runUntilScene(level >= 1 && level <= GameManager::Max_level ? "gameScene" : "home");
    frames(1);
}

void GameHarness::restartGame() {
    restart();
    startAtHome();
}

std::string GameHarness::topView() {
    auto& list = PanelManager::GetInstance().panelList;
    return list.empty() || !list.back() ? "" : list.back()->name();
}

void GameHarness::talkThrough() {
    const std::string talk = "Canvas_ui/Root/talkPanel(Clone)";
    // At most 30 rounds of one simulated second. The panel is looked up again after each advance
    // because it may have closed by then, and "next" is tapped only when it can be.
    for (int i = 0; i < 30 && find(talk); ++i) {
        advance(1.0);
        if (find(talk) && canTap(talk + "/next")) tap(talk + "/next");
    }
    advance(0.5);
    ASSERT_FALSE(find(talk));
}

void GameHarness::watchRewardVideo() {
    ads().finishVideo(eng::Services::settings().rewardId);
    frames(1);
}

void GameHarness::walk(float dx, double seconds) {
    // With dx = 100 the finger lands at -200, moves to -150 and then -100, and is held there
    // before it lifts at the same point.
    press(-200, 0);
    move(-200 + dx / 2, 0);
    move(-200 + dx, 0);
    advance(seconds);
    release(-200 + dx, 0);
    advance(0.2);
}
