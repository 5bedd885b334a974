#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_recorder.h"
#include "engine/time/engine.h"

namespace eng {

// The sound of one engine: its clips, its backend (the null one unless the app sets another) and
// the record of what played. Voices handed out here stay valid across a backend change: the old
// backend's voices just read as stopped.
class AudioSystem : public EngineExtension {
public:
    explicit AudioSystem(Engine& engine);

    // Null selects the null backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    AudioRecorder& recorder() { return recorder_; }
    AudioClips& clips() { return clips_; }

    // Starts a clip by resource path; 0 (and a debug message, once per path) when it is missing.
    int play(std::string_view path, float volume, bool loop);
    void stop(int voice);
    void setVolume(int voice, float volume);
    bool isPlaying(int voice) const;
    // The volume the backend plays the voice at; nullopt for a voice it does not know.
    std::optional<float> volume(int voice) const;

private:
    int backendVoice(int voice) const;

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    AudioRecorder recorder_;
    AudioClips clips_;
    std::unordered_map<int, int> voices_; // ours -> the current backend's
    int next_ = 1;
};

} // namespace eng
