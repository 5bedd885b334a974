#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

// A sound by resource path ("music/click" is content/music/click.wav, .ogg or .mp3).
struct AudioClip {
    std::string path;           // the resource path
    std::filesystem::path file; // the file a backend plays
    double duration = 0;        // seconds
};

// Seconds of sound in a PCM WAV file, from its header; nullopt with a reason when it is not one.
std::optional<double> wavDuration(const std::filesystem::path& file, std::string& error);

// The clips of one engine, loaded on first use. A .wav clip's duration comes from its header; an
// .ogg or .mp3 clip's from content/music/clips.json ({"music/theme": 93.5, ...}), or is taken as
// kAssumedDuration when the index does not list it. A missing or broken clip is reported once and
// reads as null.
class AudioClips {
public:
    static constexpr double kAssumedDuration = 1.0;

    const AudioClip* get(std::string_view path);
    void clear();

private:
    std::optional<AudioClip> load(const std::string& path);
    std::optional<double> indexedDuration(const std::string& path);

    std::unordered_map<std::string, std::optional<AudioClip>> cache_;
    bool indexRead_ = false;
    std::unordered_map<std::string, double> index_;
};

} // namespace eng
