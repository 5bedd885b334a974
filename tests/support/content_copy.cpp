/*
 * Copies the game content into a temporary folder per tag, lets the caller change it, and hands
 * back the same path on later calls. A static map owns the folders, so they are deleted at normal
 * program exit. A separate helper writes a minimal WAV file.
 */
#include "tests/support/content_copy.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <utility>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Not copyable, since two owners would delete the same directory.
struct Folder {
    explicit Folder(fs::path p) : path(std::move(p)) {}
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    fs::path path;
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
} // namespace

fs::path contentCopy(const std::string& tag, const std::function<void(const fs::path&)>& add) {
    static std::map<std::string, std::unique_ptr<Folder>> copies;
    auto& slot = copies[tag];
    // For a known tag `add` is not called again, so one tag must stand for one set of additions.
    if (slot) return slot->path;
    fs::path d = fs::temp_directory_path() / (tag + "_content_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::copy(GAME_CONTENT_DIR, d, fs::copy_options::recursive);
    add(d);
    // Stored only after `add` returns; if it throws, the next call starts afresh.
    slot = std::make_unique<Folder>(d);
    return d;
}

void writeSilentWav(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream wav(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t samples = 800; // 0.1 s of 8 kHz mono, 8 bit
    // The RIFF size counts what follows it: 36 header bytes plus 800 samples, 836.
    wav.write("RIFF", 4), u32(36 + samples), wav.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(8000), u32(8000), u16(1), u16(8), wav.write("data", 4), u32(samples);
    // Unsigned 8-bit audio has its midpoint, silence, at 0x80 and not at 0.
    wav.write(std::string(samples, '\x80').data(), samples);
}
