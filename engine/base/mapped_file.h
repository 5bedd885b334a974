#pragma once
#include <cstddef>
#include <filesystem>

namespace eng {

// A file mapped read-only into memory for the life of the object; pages are read when first
// touched. Empty when the file cannot be opened or mapped.
class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const std::filesystem::path& file);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const std::byte* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void release();

    const std::byte* data_ = nullptr;
    size_t size_ = 0;
};

} // namespace eng
