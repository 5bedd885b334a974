#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/mixer_backend.h"

// Without a sound device the mixer backend is not made: the game keeps the silent backend, says
// why once, and the sound libraries' own complaints stay off stderr.
TEST(MixerBackend, NoSoundDeviceGivesNoBackendAndAReasonButNothingOnStderr) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no_such_sound_driver", 1);
    std::string whyNot;
    testing::internal::CaptureStderr();
    auto backend = eng::makeMixerBackend(whyNot);
    const std::string err = testing::internal::GetCapturedStderr();
    if (before) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(backend, nullptr);
    EXPECT_FALSE(whyNot.empty());
    EXPECT_EQ(err, "");
}
