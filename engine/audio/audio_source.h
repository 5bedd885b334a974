#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"

namespace eng {

// Plays a clip from an object; an object may carry several. Playing again starts the clip over;
// disabling or destroying the source stops what it plays.
class AudioSource : public Component {
public:
    std::string clip; // resource path
    bool loop = false;
    float volume = 1;         // 0..1
    bool mute = false;        // plays silently
    bool playOnAwake = false; // plays each time the source is enabled

    static void reflect(Reflect<AudioSource>& r) {
        r.field("clip", &AudioSource::clip);
        r.field("loop", &AudioSource::loop);
        r.field("volume", &AudioSource::volume);
        r.field("mute", &AudioSource::mute);
        r.field("playOnAwake", &AudioSource::playOnAwake);
        r.message("Play", &AudioSource::play);
        r.message("Stop", &AudioSource::stop);
    }

    void onEnable() override;
    void onDisable() override { stop(); }

    void play();
    void stop();
    // The clip played by play(), or a one-shot still sounding.
    bool isPlaying() const;
    void setClip(std::string path) { clip = std::move(path); }
    void setVolume(float v);
    // The volume the audio backend plays this source's clip at; nullopt when nothing plays.
    std::optional<float> playingVolume() const;
    void setMute(bool on);
    // Plays another clip once over whatever plays, at volume * scale.
    void playOneShot(const std::string& path, float volumeScale = 1);

private:
    float effectiveVolume(float scale = 1) const { return mute ? 0.f : volume * scale; }

    int voice_ = 0;
    std::vector<int> oneShots_;
};

} // namespace eng
