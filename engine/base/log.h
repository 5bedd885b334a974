#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// The log facade. Output goes to stderr while enabled; a capture sink (tests) sees every line
// whether or not output is enabled. Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void setEnabled(bool on);
    static bool enabled();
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
