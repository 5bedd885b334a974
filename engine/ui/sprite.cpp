/*
 * Resolves picture paths to sizes and caches the answers. A lookup tries the cache, then PNG bytes
 * held in memory, then the content files, and finally falls back to the default picture. Only the
 * PNG header is read here; pixels are not decoded. The two maps are shared by all callers, and
 * clear empties both.
 */
#include "engine/ui/sprite.h"

#include <cstdint>
#include <fstream>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"

namespace eng {
namespace {

std::unordered_map<std::string, Sprite>& cache() {
    static std::unordered_map<std::string, Sprite> c;
    return c;
}

std::unordered_map<std::string, std::string>& memory() {
    static std::unordered_map<std::string, std::string> m;
    return m;
}

bool readPngSize(const std::string& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    char hdr[24];
    if (!in.read(hdr, sizeof hdr)) return false;
    return Sprites::pngSize(std::string_view(hdr, sizeof hdr), w, h);
}

} // namespace

ENG_ON_RESET([] { Sprites::clear(); });

bool Sprites::pngSize(std::string_view bytes, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    if (bytes.size() < 24) return false;
    const auto* hdr = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int i = 0; i < 8; ++i)
        if (hdr[i] != sig[i]) return false;
    if (bytes.substr(12, 4) != "IHDR") return false;
    auto be32 = [&](int at) {
        // Big-endian: 00 00 01 2C reads as 300. Widening to unsigned before the shift keeps a high
        // top byte from overflowing a signed int.
        return (std::uint32_t{hdr[at]} << 24) | (std::uint32_t{hdr[at + 1]} << 16) | (std::uint32_t{hdr[at + 2]} << 8) |
            std::uint32_t{hdr[at + 3]};
    };
    const std::uint32_t width = be32(16), height = be32(20);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return false;
    // Written only after all checks pass, so a failed call leaves the caller's values alone; get
    // relies on this for its zero test.
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

bool Sprites::putPng(const std::string& path, std::string bytes) {
    int w = 0, h = 0;
    if (!pngSize(bytes, w, h)) return false;
    memory()[path] = std::move(bytes);
    // Drops any earlier answer, including a missing one, so the next get sees the new bytes.
    // References that get returned for this path end here.
    cache().erase(path);
    return true;
}

const std::string* Sprites::memoryPng(std::string_view path) {
    auto it = memory().find(std::string(path));
    return it == memory().end() ? nullptr : &it->second;
}

const Sprite& Sprites::get(std::string_view path) {
    auto it = cache().find(std::string(path));
    if (it != cache().end()) return it->second;
    Sprite s;
    s.path = std::string(path);
    if (const std::string* png = memoryPng(path); png && pngSize(*png, s.width, s.height)) {
        s.found = true;
        s.resolved = s.path;
    } else if (auto file = Paths::content(path, ".png"); file && readPngSize(file->string(), s.width, s.height)) {
        s.found = true;
        s.resolved = s.path;
    } else {
        // The missing result is cached too, so the message is not repeated until the entry is
        // dropped. An empty path falls back silently.
        if (!path.empty()) Log::debug("missing sprite \"" + std::string(path) + "\"; showing \"default\"");
        s.resolved = "default";
        if (auto def = Paths::content("default", ".png")) readPngSize(def->string(), s.width, s.height);
        // The width is still 0 when no default picture could be read, so a 100 by 100 size stands
        // in.
        if (s.width == 0) s.width = s.height = 100;
    }
    // Rehashing an unordered_map does not move its elements, so the reference survives later
    // insertions, until putPng on this path or clear.
    return cache().emplace(std::string(path), std::move(s)).first->second;
}

void Sprites::clear() {
    cache().clear();
    memory().clear();
}

} // namespace eng
