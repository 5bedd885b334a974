#pragma once
#include <functional>

namespace eng {

// Work posted from any thread runs on the main thread at the start of the next frame.
class MainThread {
public:
    static void post(std::function<void()> task);
    // Runs what was posted so far (the engine calls this once per frame). Returns how many ran.
    static int drain();
    static void clear();
};

} // namespace eng
