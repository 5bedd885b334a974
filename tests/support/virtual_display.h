#pragma once
// An Xvfb server started for one test: it picks a free display number, the test waits for its
// socket, and the server is stopped (and DISPLAY restored) when this goes away.
#include <optional>
#include <string>
#include <sys/types.h>

namespace test_support {

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The Xvfb program on PATH, or empty.
    static std::string findXvfb();
    // Starts the server and points DISPLAY (and SDL) at it; false with a reason on failure.
    bool start(std::string& error);
    int number() const { return number_; }

private:
    void stop();

    pid_t pid_ = -1;
    int number_ = -1;
    std::optional<std::string> oldDisplay_, oldDriver_;
    bool envChanged_ = false;
};

} // namespace test_support
