/*
 * Checks that volumes set in the game reach the real mixer, first through the audio system
 * directly and then through the slider of the sound panel. Volumes are read back from the playing
 * voice.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/audio/audioManager.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_backend.h"
#include "engine/ui/slider.h"
#include "tests/support/game_harness.h"

namespace {

// The SDL_mixer backend on SDL's dummy audio driver: mixed for real, heard by no one.
struct MixerGame : GameHarness {
    MixerGame() {
        // Must come before the backend is made, since SDL picks its audio driver when audio is
        // opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string whyNot;
        auto mixer = eng::makeMixerBackend(whyNot);
        EXPECT_TRUE(mixer) << whyNot;
        audio().setBackend(std::move(mixer));
    }
    // Runs before the base class is torn down, while the audio system still exists.
    ~MixerGame() override { audio().setBackend(nullptr); }
    eng::AudioSystem& audio() { return engine().ext<eng::AudioSystem>(); }
};

} // namespace

TEST(MixerVolume, AVoicePlaysAtItsVolumeAndFollowsAChange) {
    MixerGame game;
    const int voice = game.audio().play("music/mainMusic", 0.4f, true);
    ASSERT_NE(voice, 0) << "the mixer did not open on the dummy driver";
    ASSERT_TRUE(game.audio().volume(voice));
    // SDL_mixer keeps volume in whole steps up to 128, so 0.4 can come back as 51 / 128, about
    // 0.398.
    EXPECT_NEAR(*game.audio().volume(voice), 0.4f, 0.01f);
    game.audio().setVolume(voice, 0.25f);
    EXPECT_NEAR(*game.audio().volume(voice), 0.25f, 0.01f);
    game.audio().stop(voice);
    EXPECT_FALSE(game.audio().volume(voice));
}

TEST(MixerVolume, TheSoundPanelsMusicSliderIsHeardInTheMixer) {
    MixerGame game;
    game.advance(1.1); // the menu's music starts
    ASSERT_TRUE(audioManager::myAS[0]->playingVolume());
    EXPECT_NEAR(*audioManager::myAS[0]->playingVolume(), 0.4f, 0.01f);
    game.tap("Canvas_ui/Root/homePanel/root/voice_btn");
    game.advance(0.5);
    game.get("Canvas_ui/Root/voicePanel(Clone)/root/mainVoice").getComponent<eng::Slider>()->setValue(0.1f);
    EXPECT_NEAR(*audioManager::myAS[0]->playingVolume(), 0.1f, 0.01f);
}
