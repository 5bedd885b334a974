/*
 * Turns a resource path into a playable file and its length in seconds. get() answers from the
 * cache and calls load() on a miss. load() tries a .wav, measured from its own chunks, then an
 * .ogg or .mp3, whose length comes from a JSON index read at the first such lookup. Failures are
 * cached like clips, so a bad path is searched for once until clear().
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/base/content_warnings.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/scene/resources.h"

namespace eng {
namespace {

// Bytes are widened before shifting, so the top one cannot overflow a signed int. The bytes 10 B1
// 02 00 (hex) give 0x0002B110, which is 176400.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

std::optional<double> wavDuration(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) ||
        std::string_view(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(head) + 8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    std::uint32_t byteRate = 0;
    // Offset of the next chunk header, just past the 12-byte file header. It is tracked by hand so
    // that the seek below does not depend on how much of a chunk was read.
    std::streamoff at = 12;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::string_view id(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t size = le32(chunk + 4);
        at += 8;
        if (id == "fmt ") {
            unsigned char fmt[12];
            // The byte rate sits in bytes 8 to 11 of the format chunk, so a shorter chunk cannot
            // supply it and ends the search.
            if (size < 12 || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) break;
            byteRate = le32(fmt + 8);
        } else if (id == "data") {
            if (byteRate == 0) {
                error = "no format before the sound data";
                return std::nullopt;
            }
            // A cut-off file plays what it has.
            const auto left = ec ? size : std::min<std::uintmax_t>(size, fileSize - static_cast<std::uintmax_t>(at));
            // At 176400 bytes per second, 352800 bytes of data last 2 s; if the file ends after
            // 176400 of them, the result is 1 s.
            return static_cast<double>(left) / byteRate;
        }
        // Chunks are padded to an even length and the pad byte is not counted in size: a 5-byte
        // chunk moves on by 6.
        at += size + (size & 1);
        in.clear();
        in.seekg(at);
    }
    error = byteRate ? "no sound data" : "no format chunk";
    return std::nullopt;
}

// The pointer stays good while other clips are loaded, since the map does not move its elements,
// but clear() invalidates it.
const AudioClip* AudioClips::get(std::string_view path) {
    auto it = cache_.find(std::string(path));
    if (it == cache_.end()) it = cache_.emplace(std::string(path), load(std::string(path))).first;
    return it->second ? &*it->second : nullptr;
}

void AudioClips::clear() {
    cache_.clear();
    index_.clear();
    indexRead_ = false;
}

std::optional<AudioClip> AudioClips::load(const std::string& path) {
    if (path.empty()) {
        Log::debug("audio: no clip named");
        return std::nullopt;
    }
    auto wav = Paths::content(path, ".wav");
    if (!wav) return std::nullopt; // refused, already reported
    std::error_code ec;
    // A .wav wins over the other formats. One that exists but cannot be read ends the search, with
    // no fallback to an .ogg or .mp3.
    if (std::filesystem::is_regular_file(*wav, ec)) {
        std::string error;
        auto seconds = wavDuration(*wav, error);
        if (!seconds) {
            ContentWarnings::warn(path + ".wav", "", "audio: unreadable clip (" + error + "); nothing plays");
            return std::nullopt;
        }
        return AudioClip{path, *wav, *seconds};
    }
    for (const char* ext : {".ogg", ".mp3"}) {
        auto file = Paths::content(path, ext);
        if (!file || !std::filesystem::is_regular_file(*file, ec)) continue;
        auto seconds = indexedDuration(path);
        if (!seconds) {
            ContentWarnings::warn("music/clips.json", "",
                                  "audio: no duration for \"" + path + "\"; taking " + std::to_string(kAssumedDuration) +
                                      " s");
            seconds = kAssumedDuration;
        }
        return AudioClip{path, *file, *seconds};
    }
    Log::debug("audio: missing clip \"" + path + "\"; nothing plays");
    return std::nullopt;
}

std::optional<double> AudioClips::indexedDuration(const std::string& path) {
    if (!indexRead_) {
        // Set before reading, so a missing or broken index is not opened and reported again for
        // the next clip.
        indexRead_ = true;
        auto file = Paths::content("music/clips", ".json");
        std::error_code ec;
        if (file && std::filesystem::is_regular_file(*file, ec)) {
            std::ifstream in(*file);
            std::stringstream text;
            text << in.rdbuf();
            std::string problem;
            auto doc = Resources::parse(text.str(), "music/clips.json", problem);
            if (!doc) Log::error("audio: " + problem + "; the clip lengths are ignored");
            else if (!doc->is_object()) Log::error("audio: music/clips.json is not a JSON object; ignored");
            else
                for (auto& [key, value] : doc->items()) {
                    // Zero is accepted as a length; negative numbers and other types are skipped
                    // one by one, and the remaining entries still count.
                    if (value.is_number() && value.get<double>() >= 0) index_[key] = value.get<double>();
                    else
                        ContentWarnings::warn("music/clips.json", "",
                                              "\"" + key + "\" is not a duration in seconds; ignored");
                }
        }
    }
    auto it = index_.find(path);
    return it == index_.end() ? std::nullopt : std::optional<double>(it->second);
}

} // namespace eng
