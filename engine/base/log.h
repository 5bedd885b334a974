#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// The log facade. Info, warnings and errors always go to stderr; debug lines only while the
// process is verbose (--verbose) and the game's logging switch is on. A capture sink (tests) sees
// every line either way. Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    // The game's logging switch: governs debug lines only (on by default).
    static void setEnabled(bool on);
    static bool enabled();
    // Debug lines reach stderr only when verbose (off by default).
    static void setVerbose(bool on);
    static bool verbose();
    static void write(LogLevel level, std::string_view message);
    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    // Installs a capture sink; an empty one removes it.
    static void setSink(Sink sink);
    // A listener hears every line written on the thread that added it, after the line is written,
    // whether or not output is enabled. A listener may write lines itself.
    static int addListener(Sink listener);
    static void removeListener(int id);
};

} // namespace eng
