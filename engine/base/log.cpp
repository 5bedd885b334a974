/*
 * Sends a line to the capture sink, then stderr, then the listeners of the writing thread. One
 * mutex guards the sink and keeps stderr lines whole; another guards the listener list. Listeners
 * run with neither held.
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {
namespace {
std::atomic<bool> g_enabled{true};
std::atomic<bool> g_verbose{false};
std::mutex g_mutex;
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
struct Listener {
    int id;
    std::thread::id thread;
    Log::Sink fn;
};
std::mutex g_listenerMutex;
std::vector<Listener> g_listeners;
int g_nextListener = 1;

void tellListeners(LogLevel level, const std::string& message) {
    // Copied out so the lock is gone when they run: a listener may then log, add or remove
    // listeners. One removed meanwhile by an earlier listener still hears this line.
    std::vector<Log::Sink> due;
    {
        std::lock_guard lock(g_listenerMutex);
        const auto self = std::this_thread::get_id();
        for (const auto& l : g_listeners)
            if (l.thread == self) due.push_back(l.fn);
    }
    for (const auto& fn : due) fn(level, message);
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
void Log::setVerbose(bool on) { g_verbose = on; }
bool Log::verbose() { return g_verbose; }

void Log::write(LogLevel level, std::string_view message) {
    {
        std::lock_guard lock(g_mutex);
        // The sink runs under g_mutex, so unlike a listener it must not write log lines or call
        // setSink().
        if (sink()) sink()(level, std::string(message));
        const bool shown = level != LogLevel::Debug || (g_enabled && g_verbose);
        if (shown) std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
    }
    tellListeners(level, std::string(message));
}

int Log::addListener(Sink listener) {
    std::lock_guard lock(g_listenerMutex);
    // The calling thread's id is stored, so a listener added on a worker hears that worker alone.
    g_listeners.push_back({g_nextListener, std::this_thread::get_id(), std::move(listener)});
    return g_nextListener++;
}

void Log::removeListener(int id) {
    std::lock_guard lock(g_listenerMutex);
    std::erase_if(g_listeners, [id](const Listener& l) { return l.id == id; });
}

void Log::setSink(Sink s) {
    std::lock_guard lock(g_mutex);
    sink() = std::move(s);
}

} // namespace eng
