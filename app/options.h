#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/services/settings.h"

// The game executable's command line.
struct Options {
    bool headless = false;
    long long frames = -1; // -1: no bound
    double seconds = -1;   // -1: no bound
    std::string data;
    std::string content = "content";
    std::string lang;
    std::uint64_t seed = 0;
    bool seeded = false;
    std::string screenshot;
    double after = 0;
    std::string settings;
    int level = 0;
    bool verbose = false;

    bool bounded() const { return frames >= 0 || seconds >= 0; }
};

// Parses the command line. nullopt: run the game; otherwise stop at once with that exit code
// (help printed to `out`, or the reason of a refusal to `err`).
std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& o, std::ostream& out, std::ostream& err);

// Where saves go without --data.
std::string defaultDataDir();

// What the content folder lacks for this run ("" when it has everything): the home scene and,
// with --level N, that level's rooms.
std::string contentProblem(const Options& o);

// The settings of the run. A broken shipped file falls back to the built-in defaults with a
// warning; a --settings file that is not valid settings gives nullopt and the reason in `error`.
std::optional<eng::Settings> loadSettings(const Options& o, std::string& error);
