/*
 * Replaces a file in one step by writing a temporary neighbour and renaming it, so readers see the
 * old content or the new.
 */
#include "engine/base/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {
std::string reason(int err) { return std::strerror(err); }
} // namespace

bool writeFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::filesystem::path tmp = file;
    // The process id keeps two processes saving the same file apart; staying in the same folder
    // lets rename work within one file system.
    tmp += ".part" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = reason(errno);
        return false;
    }
    int failure = 0;
    for (size_t done = 0; done < bytes.size() && !failure;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write may take fewer bytes than asked: after 4 of 10, the next starts at byte 4.
        if (n > 0) done += static_cast<size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else failure = n < 0 ? errno : ENOSPC;
    }
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && std::rename(tmp.c_str(), file.c_str()) != 0) failure = errno;
    if (failure) {
        ::unlink(tmp.c_str());
        error = reason(failure);
        return false;
    }
    return true;
}

} // namespace eng
