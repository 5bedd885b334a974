/*
 * Simulates voices from the caller's clock: each is a start time and a length that isPlaying()
 * compares with now. Ended voices stay in the map until the next play() sweeps them out.
 */
#include "engine/audio/audio_backend.h"

namespace eng {

int NullAudioBackend::play(const AudioClip& clip, float volume, bool loop, double now) {
    std::erase_if(voices_, [&](const auto& v) { return !isPlaying(v.first, now); });
    const int id = next_++;
    voices_[id] = {now, clip.duration, loop, volume};
    return id;
}

bool NullAudioBackend::isPlaying(int voice, double now) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    // The margin absorbs rounding: 0.5 s started at 1.0 has ended even if now lands a hair under
    // 1.5.
    return it->second.loop || now + 1e-9 < it->second.start + it->second.duration;
}

void NullAudioBackend::setVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

std::optional<float> NullAudioBackend::volume(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return std::nullopt;
    return it->second.volume;
}

} // namespace eng
