#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/paths.h"

namespace {

// A decimal whole number up to hi, or nullopt.
std::optional<unsigned long long> wholeNumber(const std::string& text, unsigned long long hi) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v > hi) return std::nullopt;
    return v;
}

CLI::Validator wholeRange(unsigned long long lo, unsigned long long hi) {
    const std::string want = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, want](std::string& text) -> std::string {
            const auto v = wholeNumber(text, hi);
            if (!v || *v < lo) return "\"" + text + "\" is not " + want;
            return {};
        },
        want);
}

CLI::Validator seconds() {
    const std::string want = "a finite number of seconds, 0 or more";
    return CLI::Validator(
        [want](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0) return "\"" + text + "\" is not " + want;
            return {};
        },
        want);
}

} // namespace

std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& o, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Detective adventure"};
    constexpr auto kMaxInt = static_cast<unsigned long long>(std::numeric_limits<int>::max());
    constexpr auto kMaxFrames = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    cli.add_flag("--headless", o.headless, "run without a window");
    cli.add_flag("--verbose", o.verbose, "print debug lines");
    auto* framesOpt = cli.add_option("--frames", o.frames, "stop after N frames")->check(wholeRange(0, kMaxFrames));
    cli.add_option("--seconds", o.seconds, "stop after S seconds of game time")->check(seconds())->excludes(framesOpt);
    auto* dataOpt = cli.add_option("--data", o.data, "folder of the player's saves (default " + defaultDataDir() + ")");
    cli.add_option("--content", o.content, "folder of the game content")->check(CLI::ExistingDirectory);
    cli.add_option("--lang", o.lang, "device language")->check(CLI::IsMember({"zh", "en"}));
    cli.add_option("--seed", o.seed, "seed of the random source")
        ->check(wholeRange(0, std::numeric_limits<std::uint64_t>::max()))
        ->each([&](const std::string&) { o.seeded = true; });
    auto* shotOpt = cli.add_option("--screenshot", o.screenshot, "save a PNG of what a player sees to FILE");
    cli.add_option("--after", o.after, "seconds of game time before the screenshot")->check(seconds())->needs(shotOpt);
    cli.add_option("--settings", o.settings, "settings file in place of the shipped one")->check(CLI::ExistingFile);
    cli.add_option("--level", o.level, "enter level N at once, past the home menu")->check(wholeRange(1, kMaxInt));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e, out, err);
    }
    // "--data=" or --data "" names no folder: refused, never read as the default one.
    if (dataOpt->count() > 0 && o.data.empty())
        return cli.exit(CLI::ValidationError("--data", "an empty path names no folder"), out, err);
    if (o.data.empty()) o.data = defaultDataDir();
    return std::nullopt;
}

std::string defaultDataDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.local/share/detective" : ".detective";
}

std::string contentProblem(const Options& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(o.content) / "scenes" / "home.json", ec))
        return "--content " + o.content + ": no home scene (scenes/home.json); is this the game's content folder?";
    if (o.level > 0 && !fs::is_directory(fs::path(o.content) / ("game" + std::to_string(o.level)) / "scene", ec))
        return "--level " + std::to_string(o.level) + ": the content has no level " + std::to_string(o.level);
    return {};
}

std::optional<eng::Settings> loadSettings(const Options& o, std::string& error) {
    // Every line the loader writes is a complaint about the file.
    std::vector<std::pair<eng::LogLevel, std::string>> complaints;
    const int listener =
        eng::Log::addListener([&](eng::LogLevel level, const std::string& line) { complaints.emplace_back(level, line); });
    const bool given = !o.settings.empty();
    eng::Settings settings =
        eng::Settings::loadDefault(given ? std::optional<std::filesystem::path>(o.settings) : std::nullopt);
    eng::Log::removeListener(listener);
    if (complaints.empty()) return settings;
    if (given) {
        error = "--settings " + o.settings + " is not valid settings:";
        for (const auto& [level, line] : complaints) error += "\n  " + line;
        return std::nullopt;
    }
    for (const auto& [level, line] : complaints)
        if (level == eng::LogLevel::Debug) eng::Log::warning(line);
    return settings;
}
