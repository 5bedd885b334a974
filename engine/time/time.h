#pragma once

namespace eng {

// Game time of the running engine. Inside a fixed step, time() is the fixed clock: that step's time.
class Time {
public:
    static double time();
    static float deltaTime();
    static float fixedDeltaTime();
    static long long frameCount();
    // Seconds of frame time since the engine started (not slowed or paused).
    static double realtimeSinceStartup();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

} // namespace eng
