#pragma once
#include <optional>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace eng {

// Where sound goes. Voices are the backend's own ids (> 0); times are game time in seconds.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip; 0 when it cannot play.
    virtual int play(const AudioClip& clip, float volume, bool loop, double now) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool isPlaying(int voice, double now) const = 0;
    // The volume a voice sounds at now; nullopt when the backend does not know the voice.
    virtual std::optional<float> volume(int) const { return std::nullopt; }
};

// Plays nothing (headless runs and tests): a voice plays for its clip's duration of game time,
// or until stopped when it loops.
class NullAudioBackend : public AudioBackend {
public:
    int play(const AudioClip& clip, float volume, bool loop, double now) override;
    void stop(int voice) override { voices_.erase(voice); }
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice, double now) const override;
    std::optional<float> volume(int voice) const override;

private:
    struct Voice {
        double start;
        double duration;
        bool loop;
        float volume;
    };
    std::unordered_map<int, Voice> voices_;
    int next_ = 1;
};

} // namespace eng
