#pragma once
#include <cstdint>
#include <optional>

namespace eng {

// The device's local date and time. Tests fix it; the app reads the system clock.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class WallClock {
public:
    // Whole seconds since 1970-01-01 00:00 UTC.
    static std::int64_t unixSeconds();
    // The same with sub-second resolution, for measuring durations.
    static double unixTime();
    static LocalDateTime local();
    // Fixes the clock (tests); nullopt returns to the system clock.
    static void setFixed(std::optional<std::int64_t> unixSeconds, int utcOffsetSeconds = 0);
    static void advance(double seconds);
};

} // namespace eng
