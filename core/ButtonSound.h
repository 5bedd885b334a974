#pragma once

// The click sound every button plays ("music/btnCommon" at the effects volume), from one source
// that survives scene loads so a popup that closes at once does not cut it off. Stands in until
// the audio manager's effect channel takes over.
class ButtonSound {
public:
    static constexpr const char* kClip = "music/btnCommon";
    static constexpr float kVolume = 0.6f;

    static void play();
};
