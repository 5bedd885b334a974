#include "engine/base/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::atomic<bool> g_enabled{true};
std::mutex g_mutex;
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::setEnabled(bool on) { g_enabled = on; }
bool Log::enabled() { return g_enabled; }

void Log::write(LogLevel level, std::string_view message) {
    std::lock_guard lock(g_mutex);
    if (sink()) sink()(level, std::string(message));
    if (!g_enabled) return;
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

void Log::setSink(Sink s) {
    std::lock_guard lock(g_mutex);
    sink() = std::move(s);
}

} // namespace eng
