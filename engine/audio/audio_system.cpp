/*
 * Hands out its own voice ids and maps them to the current backend's. setBackend() empties the map
 * while next_ runs on, so an id from before the change can never reach a voice of the new backend.
 * play() finds the clip, starts it, records it and only then adds it to the map.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

namespace eng {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    voices_.clear();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

int AudioSystem::play(std::string_view path, float volume, bool loop) {
    const AudioClip* clip = clips_.get(path);
    if (!clip) return 0;
    // Clamped before both uses, so the record holds the volume the backend was given.
    volume = std::clamp(volume, 0.f, 1.f);
    const int inner = backend_->play(*clip, volume, loop, engine_.time());
    if (inner == 0) return 0;
    recorder_.record({clip->path, volume, loop, engine_.time()});
    // Sweeps out ended voices, which keeps the map from growing with every sound played.
    std::erase_if(voices_, [this](const auto& v) { return !backend_->isPlaying(v.second, engine_.time()); });
    const int id = next_++;
    voices_[id] = inner;
    return id;
}

// 0 can mean unknown because backend ids are above 0.
int AudioSystem::backendVoice(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second;
}

void AudioSystem::stop(int voice) {
    if (const int inner = backendVoice(voice)) backend_->stop(inner);
    voices_.erase(voice);
}

void AudioSystem::setVolume(int voice, float volume) {
    if (const int inner = backendVoice(voice)) backend_->setVolume(inner, std::clamp(volume, 0.f, 1.f));
}

bool AudioSystem::isPlaying(int voice) const {
    const int inner = backendVoice(voice);
    return inner && backend_->isPlaying(inner, engine_.time());
}

std::optional<float> AudioSystem::volume(int voice) const {
    const int inner = backendVoice(voice);
    return inner ? backend_->volume(inner) : std::nullopt;
}

} // namespace eng
