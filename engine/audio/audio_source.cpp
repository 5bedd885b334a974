/*
 * Ties a component to voices of the current engine's AudioSystem. voice_ is the clip started by
 * play(), 0 when there is none, and oneShots_ holds the sounds laid over it by playOneShot().
 * Without a current engine nothing can be played or stopped, but volume and mute settings are
 * still stored for the next play().
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace eng {

ENG_REGISTER(AudioSource);

namespace {
AudioSystem* audio() {
    Engine* e = Engine::tryCurrent();
    return e ? &e->ext<AudioSystem>() : nullptr;
}
} // namespace

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    auto* a = audio();
    if (!a) return;
    // Stopped first, because overwriting voice_ loses the only handle to the old sound.
    if (voice_) a->stop(voice_);
    voice_ = a->play(clip, effectiveVolume(), loop);
}

void AudioSource::stop() {
    if (!voice_ && oneShots_.empty()) return;
    auto* a = audio();
    if (!a) return;
    // voice_ may be 0 here; the audio system gives out ids from 1, so nothing matches it.
    a->stop(voice_);
    for (int v : oneShots_) a->stop(v);
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!voice_ && oneShots_.empty()) return false;
    auto* a = audio();
    if (!a) return false;
    if (a->isPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [a](int v) { return a->isPlaying(v); });
}

// Reaches only the main clip; one-shots keep the volume they started with.
void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.f, 1.f);
    if (auto* a = audio()) a->setVolume(voice_, effectiveVolume());
}

std::optional<float> AudioSource::playingVolume() const {
    auto* a = audio();
    return a && voice_ ? a->volume(voice_) : std::nullopt;
}

void AudioSource::setMute(bool on) {
    mute = on;
    if (auto* a = audio()) a->setVolume(voice_, effectiveVolume());
}

void AudioSource::playOneShot(const std::string& path, float volumeScale) {
    auto* a = audio();
    if (!a) return;
    // Drops finished one-shots so the list does not grow with each call.
    std::erase_if(oneShots_, [a](int v) { return !a->isPlaying(v); });
    if (const int v = a->play(path, effectiveVolume(volumeScale), false)) oneShots_.push_back(v);
}

} // namespace eng
