/*
 * Saves a numbered PNG of the running game after each story step, drawn in a real window on an
 * Xvfb display. The constructor decides once whether pictures are possible: display_ is set only
 * after the display has started and the folder has been made, and take() treats a null display_ as
 * switched off. A missing Xvfb only prints a note, while a display or folder that cannot be set up
 * fails the test.
 */
#include "tests/scenes/story/playthrough_shots.h"

#include <gtest/gtest.h>

#include <iostream>

#include "tests/support/virtual_display.h"
#if GAME_WITH_SDL
#include <cstdio>
#include <set>

#include "engine/render/presenter.h"
#include "tests/support/png_snapshot.h"
#endif

namespace {

void skipping(const std::string& why) { std::cout << "[ playthrough ] no screenshots: " << why << std::endl; }

#if GAME_WITH_SDL
// Distinct colours, counted up to `enough`.
size_t colours(const eng::Snapshot& shot, size_t enough) {
    // Each pixel is packed as 0xRRGGBB, so alpha does not make two colours distinct.
    std::set<std::uint32_t> seen;
    for (const auto& p : shot.pixels) {
        seen.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
        if (seen.size() >= enough) break;
    }
    return seen.size();
}

// "home again" -> "11-home-again.png": numbered, without spaces.
std::string fileName(int index, const std::string& step) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d-", index);
    std::string name = number + step;
    for (char& c : name)
        if (c == ' ' || c == '/') c = '-';
    return name + ".png";
}
#endif

} // namespace

PlaythroughShots::PlaythroughShots(GameHarness& game, const std::string& language)
    : game_(game), folder_(std::filesystem::path(GAME_TEST_OUTPUT_DIR) / "playthrough" / language) {
#if GAME_WITH_SDL
    if (test_support::VirtualDisplay::findXvfb().empty()) {
        skipping("Xvfb is not installed");
        return;
    }
    auto display = std::make_unique<test_support::VirtualDisplay>();
    std::string error;
    if (!display->start(error)) {
        ADD_FAILURE() << "Xvfb is installed but the display did not start: " << error;
        return;
    }
    std::error_code ec;
    // Pictures from an earlier run would otherwise stay beside the new ones when step names
    // change.
    std::filesystem::remove_all(folder_, ec);
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        ADD_FAILURE() << "cannot make " << folder_ << ": " << ec.message();
        return;
    }
    display_ = std::move(display);
#else
    skipping("built without the SDL window");
#endif
}

// Defined here, where VirtualDisplay is a complete type, because unique_ptr needs that to delete
// it.
PlaythroughShots::~PlaythroughShots() = default;

void PlaythroughShots::take([[maybe_unused]] const std::string& step) {
    ++count_;
#if GAME_WITH_SDL
    if (!display_) return;
    const auto file = folder_ / fileName(count_, step);
    {
        // The window draws the game as it stands and is closed again: the engine may be replaced by
        // a restart within the next step, and a window drawing every frame slows the walk down.
        auto window = eng::Presenter::openWindow(game_.engine());
        ASSERT_TRUE(window) << "no window on display :" << display_->number();
        ASSERT_TRUE(window->saveScreenshot(file)) << file;
    }
    // Read back from disk, so the check covers the written file; one flat colour gives a count of
    // 1 and fails.
    const auto shot = test_support::loadPng(file);
    ASSERT_FALSE(shot.empty()) << "not a picture: " << file;
    EXPECT_GE(colours(shot, 8), 8u) << "a blank screen: " << file;
#endif
}
