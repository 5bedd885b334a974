/*
 * Starts an Xvfb process, learns its display number through a pipe, waits for its socket and then
 * points DISPLAY and SDL_VIDEODRIVER at it. The environment changes only once the server is
 * reachable, so a failed start leaves it as it was. Failures after the spawn go through stop(),
 * which also reaps the child. The destructor stops the server before it puts the old variables
 * back.
 */
#include "tests/support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support {
namespace {

// Returns a copy, because later setenv calls may invalidate the pointer from getenv. An unset
// variable stays distinct from an empty one, so restore() can unset it again.
std::optional<std::string> getEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
}

// Reads the display number Xvfb writes to its -displayfd descriptor once it listens.
int readDisplayNumber(int fd, std::chrono::milliseconds limit) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // Polls in slices of 100 ms so the deadline is checked regularly. The number may arrive in
        // pieces, so reading goes on until the newline; stoi then turns "99\n" into 99.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[32];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.find('\n') != std::string::npos) break;
    }
    try {
        return text.empty() ? -1 : std::stoi(text);
    } catch (...) {
        return -1;
    }
}

} // namespace

std::string VirtualDisplay::findXvfb() {
    const auto path = getEnv("PATH").value_or("/usr/bin:/bin");
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH entry means the current directory.
        const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / "Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

bool VirtualDisplay::start(std::string& error) {
    const std::string xvfb = findXvfb();
    if (xvfb.empty()) {
        error = "no Xvfb on PATH";
        return false;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // The read end is closed on exec, but this write end must stay open in the child, which gets
    // its number as an argument.
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{xvfb, "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    // These pointers refer into `args`, which must stay unchanged until the spawn is done.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = ::posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        // Marks that there is no child, so stop() has nothing to signal.
        pid_ = -1;
        error = "cannot start " + xvfb;
        return false;
    }
    // The parent's write end is already closed, so if Xvfb exits early the read sees end of file
    // and the wait ends before the 15 seconds are up.
    number_ = readDisplayNumber(fds[0], std::chrono::seconds(15));
    ::close(fds[0]);
    if (number_ < 0) {
        error = "Xvfb did not report a display";
        stop();
        return false;
    }
    const auto socket = std::filesystem::path("/tmp/.X11-unix") / ("X" + std::to_string(number_));
    std::error_code ec;
    // Waits up to 150 times 100 ms, 15 seconds; display 99 would be the file X99.
    for (int i = 0; i < 150 && !std::filesystem::exists(socket, ec); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!std::filesystem::exists(socket, ec)) {
        error = "no socket " + socket.string();
        stop();
        return false;
    }
    oldDisplay_ = getEnv("DISPLAY");
    oldDriver_ = getEnv("SDL_VIDEODRIVER");
    envChanged_ = true;
    ::setenv("DISPLAY", (":" + std::to_string(number_)).c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
}

void VirtualDisplay::stop() {
    // Also guards kill(), where 0 or -1 would address a whole group of processes.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // Allows about 5 seconds for a normal exit before SIGKILL; the blocking wait after that leaves
    // no zombie.
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

VirtualDisplay::~VirtualDisplay() {
    stop();
    // Without this check, a display that never started would unset the user's own DISPLAY, as
    // nothing was saved.
    if (envChanged_) {
        restore("DISPLAY", oldDisplay_);
        restore("SDL_VIDEODRIVER", oldDriver_);
    }
}

} // namespace test_support
