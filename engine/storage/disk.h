#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace eng {

// The file system under the game database: the SQLite VFS its files open through, and the few
// operations the storage layer does on them itself (reading a header, moving a file aside). This
// base class is the real disk through SQLite's default VFS; tests and fuzz targets put another in
// place with Database::setDisk.
class Disk {
public:
    virtual ~Disk() = default;

    // A registered SQLite VFS name; nullptr is SQLite's default.
    virtual const char* vfs() const { return nullptr; }
    virtual void createDirectories(const std::filesystem::path& dir);
    // Up to `n` first bytes of the file; empty when it is absent or unreadable.
    virtual std::string readStart(const std::filesystem::path& file, size_t n);
    // The size of a regular file; nullopt when there is none.
    virtual std::optional<std::uintmax_t> regularFileSize(const std::filesystem::path& file);
    // Whether anything has that name (a dangling link included).
    virtual bool exists(const std::filesystem::path& p);
    virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to);
};

} // namespace eng
