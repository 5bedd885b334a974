#include "engine/audio/audio_backend.h"

namespace eng {

int NullAudioBackend::play(const AudioClip& clip, float, bool loop, double now) {
    std::erase_if(voices_, [&](const auto& v) { return !isPlaying(v.first, now); });
    const int id = next_++;
    voices_[id] = {now, clip.duration, loop};
    return id;
}

bool NullAudioBackend::isPlaying(int voice, double now) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || now + 1e-9 < it->second.start + it->second.duration;
}

} // namespace eng
