/*
 * Answers file-system failures with empty results, false or a returned error code where the
 * standard library could throw.
 */
#include "engine/storage/disk.h"

#include <fstream>

namespace eng {
namespace fs = std::filesystem;

void Disk::createDirectories(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
}

std::string Disk::readStart(const fs::path& file, size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string out(n, '\0');
    in.read(out.data(), static_cast<std::streamsize>(n));
    // gcount is 0 when the open failed, and asking 16 bytes of a 10-byte file leaves 10.
    out.resize(static_cast<size_t>(in.gcount()));
    return out;
}

std::optional<std::uintmax_t> Disk::regularFileSize(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    return size;
}

bool Disk::exists(const fs::path& p) {
    std::error_code ec;
    // symlink_status looks at the link itself, not its target; a failed lookup counts as absent.
    return fs::exists(fs::symlink_status(p, ec));
}

std::error_code Disk::rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec;
}

} // namespace eng
