#pragma once
// The play-through shown in a real window on a virtual display: a picture of the screen after each
// step, kept with the build's test output (playthrough/<language>/NN-<step>.png). Without Xvfb or
// without the SDL window the play-through runs as before and says once that it takes no pictures.
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/game_harness.h"

namespace test_support {
class VirtualDisplay;
}

class PlaythroughShots {
public:
    // Starts the display and empties the language's folder.
    PlaythroughShots(GameHarness& game, const std::string& language);
    ~PlaythroughShots();
    PlaythroughShots(const PlaythroughShots&) = delete;
    PlaythroughShots& operator=(const PlaythroughShots&) = delete;

    // Opens a window on the game as it stands, saves what it shows as the next numbered picture and
    // fails the test unless the file holds a picture with more than a few colours.
    void take(const std::string& step);

private:
    GameHarness& game_;
    std::unique_ptr<test_support::VirtualDisplay> display_;
    std::filesystem::path folder_;
    int count_ = 0;
};
