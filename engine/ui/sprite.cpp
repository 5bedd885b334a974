#include "engine/ui/sprite.h"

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

bool readPngSize(const std::string& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char hdr[24];
    if (!in.read(reinterpret_cast<char*>(hdr), sizeof hdr)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (int i = 0; i < 8; ++i)
        if (hdr[i] != sig[i]) return false;
    auto be32 = [&](int at) {
        return static_cast<int>((hdr[at] << 24) | (hdr[at + 1] << 16) | (hdr[at + 2] << 8) | hdr[at + 3]);
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

} // namespace

ENG_ON_RESET([] { Sprites::clear(); });

const Sprite& Sprites::get(std::string_view path) {
    auto it = cache().find(std::string(path));
    if (it != cache().end()) return it->second;
    Sprite s;
    s.path = std::string(path);
    if (auto file = Paths::content(path, ".png"); file && readPngSize(file->string(), s.width, s.height)) {
        s.found = true;
        s.resolved = s.path;
    } else {
        if (!path.empty()) Log::debug("missing sprite \"" + std::string(path) + "\"; showing \"default\"");
        s.resolved = "default";
        if (auto def = Paths::content("default", ".png")) readPngSize(def->string(), s.width, s.height);
        if (s.width == 0) s.width = s.height = 100;
    }
    return cache().emplace(std::string(path), std::move(s)).first->second;
}

void Sprites::clear() { cache().clear(); }

} // namespace eng
