#include "engine/base/wall_clock.h"

#include <chrono>
#include <ctime>

#include "engine/base/statics.h"

namespace eng {
namespace {
std::optional<double> g_fixed;
int g_offset = 0;

LocalDateTime fromTm(const std::tm& t) { return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec}; }
} // namespace

ENG_ON_RESET([] { WallClock::setFixed(std::nullopt); });

std::int64_t WallClock::unixSeconds() {
    if (g_fixed) return static_cast<std::int64_t>(*g_fixed);
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

double WallClock::unixTime() {
    if (g_fixed) return *g_fixed;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime WallClock::local() {
    std::tm t{};
    if (g_fixed) {
        // The offset is added before a UTC conversion, so the fixed local time does not depend on
        // the machine's time zone: second 0 with offset 3600 reads 01:00 on 1 January 1970.
        std::time_t s = static_cast<std::time_t>(*g_fixed) + g_offset;
        gmtime_r(&s, &t);
        return fromTm(t);
    }
    std::time_t s = static_cast<std::time_t>(unixSeconds());
    localtime_r(&s, &t);
    return fromTm(t);
}

void WallClock::setFixed(std::optional<std::int64_t> s, int utcOffsetSeconds) {
    g_fixed = s ? std::optional<double>(static_cast<double>(*s)) : std::nullopt;
    g_offset = utcOffsetSeconds;
}

void WallClock::advance(double seconds) {
    if (g_fixed) *g_fixed += seconds;
}

} // namespace eng
