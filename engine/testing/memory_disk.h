#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/storage/disk.h"

namespace eng::testing {

// While alive, the game database lives in memory: an SQLite VFS keeps every file as bytes in one
// map, and the storage layer's own file operations (reading a header, moving a file aside) work
// on the same map, so a run never reaches the kernel. Made for the fuzz targets. Folders are
// implied by the names; locks are no-ops, so one connection at a time, as the storage layer keeps
// it. One disk at a time.
class MemoryDisk : public Disk {
public:
    MemoryDisk();
    ~MemoryDisk() override;
    MemoryDisk(const MemoryDisk&) = delete;
    MemoryDisk& operator=(const MemoryDisk&) = delete;

    void write(const std::filesystem::path& file, std::string_view bytes);
    std::optional<std::string> read(const std::filesystem::path& file) const;
    std::vector<std::filesystem::path> files() const;
    // Forgets every file; only while no connection is open.
    void clear();

    const char* vfs() const override;
    void createDirectories(const std::filesystem::path&) override {}
    std::string readStart(const std::filesystem::path& file, size_t n) override;
    std::optional<std::uintmax_t> regularFileSize(const std::filesystem::path& file) override;
    bool exists(const std::filesystem::path& p) override;
    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override;

private:
    friend struct MemoryVfs; // SQLite's side of the disk
    // One file: its bytes and, while connections run its WAL, the shared-memory index.
    struct Node {
        std::string bytes;
        std::vector<std::unique_ptr<char[]>> shm;
        int shmUsers = 0;
    };
    std::shared_ptr<Node> find(std::string_view name) const;

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Node>, std::less<>> files_;
};

} // namespace eng::testing
