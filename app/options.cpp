/*
 * Turns the command line into a filled Options, then checks that the content and settings it names
 * can be used before the game starts. Number options go through validators that inspect the raw
 * text, so a bad value is refused before it is converted into a field. Parsing must come first,
 * since contentProblem and loadSettings read the paths and level it stored. Refusals come back to
 * the caller as an exit code, a message or nullopt; nothing here ends the process.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/paths.h"

namespace {

// A decimal whole number up to hi, or nullopt.
std::optional<unsigned long long> wholeNumber(const std::string& text, unsigned long long hi) {
    // Twenty characters is the length of 18446744073709551615, the largest 64-bit value; longer
    // text is refused even if it is only leading zeros. The digit test below also keeps out signs,
    // because strtoull would accept "-1" and wrap it to that same maximum.
    if (text.empty() || text.size() > 20) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // strtoull sets errno only on failure, so an old ERANGE left here would refuse a good number.
    // Twenty nines pass the length test and are caught by ERANGE.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v > hi) return std::nullopt;
    return v;
}

CLI::Validator wholeRange(unsigned long long lo, unsigned long long hi) {
    const std::string want = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    // A CLI11 validator accepts by returning an empty string; any other text is the error shown.
    // The lambda copies its captures because it outlives this call.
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
            // Each test stops a different input: empty text leaves end on the terminator just as a
            // full parse does, "5s" leaves it on the "s", and "inf", "nan" and "1e999" parse
            // completely but are not finite.
            if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0) return "\"" + text + "\" is not " + want;
            return {};
        },
        want);
}

// Help in two columns: the option with its value's short name, then what it does, wrapped so that
// no line runs past the page and every line of a description starts in the second column.
class HelpFormatter : public CLI::Formatter {
public:
    static constexpr std::size_t kPage = 100;
    HelpFormatter() { column_width(22); }

    std::string make_option_opts(const CLI::Option* opt) const override {
        // A type size of 0 marks a flag, which takes no value and so shows none.
        if (opt->get_type_size() == 0 || opt->get_option_text().empty()) return {};
        return " " + opt->get_option_text();
    }
    std::string make_option_desc(const CLI::Option* opt) const override {
        // With the first column at 22, descriptions get 100 - 22 = 78 characters a line.
        return wrap(opt->get_description(), kPage - column_width_);
    }

private:
    // Greedy fill: at width 78, a line of 70 takes a word of 7 (70 + 1 + 7 = 78), while a word of
    // 8 starts the next line. Runs of spaces collapse to one, and a word longer than the width
    // stays whole.
    static std::string wrap(const std::string& text, std::size_t width) {
        std::string out, line, word;
        auto flush = [&] {
            if (word.empty()) return;
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                out += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
            word.clear();
        };
        for (char c : text) {
            if (c == ' ') flush();
            else word += c;
        }
        flush();
        return out + line;
    }
};

} // namespace

std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& o, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Detective adventure"};
    // These ceilings are the limits of the fields' own types, so a number that passes its check
    // also fits the field.
    constexpr auto kMaxInt = static_cast<unsigned long long>(std::numeric_limits<int>::max());
    constexpr auto kMaxFrames = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    cli.formatter(std::make_shared<HelpFormatter>());
    cli.add_flag("--headless", o.headless, "run without a window");
    cli.add_flag("--verbose", o.verbose, "print debug lines");
    auto* framesOpt =
        cli.add_option("--frames", o.frames, "stop after N frames (0 to 9223372036854775807); not with --seconds")
            ->check(wholeRange(0, kMaxFrames))
            ->option_text("N");
    cli.add_option("--seconds", o.seconds, "stop after S seconds of game time (0 or more); not with --frames")
        ->check(seconds())
        ->excludes(framesOpt)
        ->option_text("S");
    auto* dataOpt = cli.add_option("--data", o.data, "folder of the player's saves (default " + defaultDataDir() + ")")
                        ->option_text("DIR");
    cli.add_option("--content", o.content, "folder of the game content")->check(CLI::ExistingDirectory)->option_text("DIR");
    cli.add_option("--lang", o.lang, "device language: zh or en (otherwise the system locale decides)")
        ->check(CLI::IsMember({"zh", "en"}))
        ->option_text("zh|en");
    // Zero is a valid seed, so the value alone can't tell whether one was given; seeded records
    // that.
    cli.add_option("--seed", o.seed, "seed of the random source (0 to 18446744073709551615)")
        ->check(wholeRange(0, std::numeric_limits<std::uint64_t>::max()))
        ->each([&](const std::string&) { o.seeded = true; })
        ->option_text("N");
    auto* shotOpt =
        cli.add_option("--screenshot", o.screenshot, "save a PNG of what a player sees to FILE")->option_text("FILE");
    cli.add_option("--after", o.after, "seconds of game time before the screenshot (0 or more); needs --screenshot")
        ->check(seconds())
        ->needs(shotOpt)
        ->option_text("S");
    cli.add_option("--settings", o.settings, "settings file in place of the shipped one")
        ->check(CLI::ExistingFile)
        ->option_text("FILE");
    cli.add_option("--level", o.level, "enter level N at once, past the home menu (1 to 2147483647)")
        ->check(wholeRange(1, kMaxInt))
        ->option_text("N");
    try {
        // CLI11 throws for --help as well as for errors; exit picks the stream and returns 0 for
        // help.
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
    // An unset or empty HOME gives a folder relative to the working directory.
    return home && *home ? std::string(home) + "/.local/share/detective" : ".detective";
}

std::string contentProblem(const Options& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With the error_code overloads, an unreadable path counts as missing instead of throwing.
    if (!fs::is_regular_file(fs::path(o.content) / "scenes" / "home.json", ec))
        return "--content " + o.content + ": no home scene (scenes/home.json); is this the game's content folder?";
    if (o.level > 0 && !fs::is_directory(fs::path(o.content) / ("game" + std::to_string(o.level)) / "scene", ec))
        return "--level " + std::to_string(o.level) + ": the content has no level " + std::to_string(o.level);
    return {};
}

std::optional<eng::Settings> loadSettings(const Options& o, std::string& error) {
    // Every line the loader writes is a complaint about the file.
    std::vector<std::pair<eng::LogLevel, std::string>> complaints;
    // The lambda holds a reference to complaints, so it must be removed before this function
    // returns, and before the warnings below, which could otherwise grow the vector while it is
    // being walked.
    const int listener =
        eng::Log::addListener([&](eng::LogLevel level, const std::string& line) { complaints.emplace_back(level, line); });
    const bool given = !o.settings.empty();
    eng::Settings settings =
        eng::Settings::loadDefault(given ? std::optional<std::filesystem::path>(o.settings) : std::nullopt);
    eng::Log::removeListener(listener);
    if (complaints.empty()) return settings;
    // For a file the player named, a complaint of any level refuses the run.
    if (given) {
        error = "--settings " + o.settings + " is not valid settings:";
        for (const auto& [level, line] : complaints) error += "\n  " + line;
        return std::nullopt;
    }
    // Debug lines show only with --verbose, so they are repeated as warnings; higher levels were
    // already logged by the loader.
    for (const auto& [level, line] : complaints)
        if (level == eng::LogLevel::Debug) eng::Log::warning(line);
    return settings;
}
