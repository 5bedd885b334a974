/*
 * Checks how the command line, the content folder and the settings files are turned into options,
 * or refused with a message a player can act on. The command-line cases go through a helper that
 * supplies the program name and gathers the exit code, the options and the error text. The
 * settings cases write small JSON files into temporary folders and load them either as a file the
 * user named, where a fault is an error, or as the shipped one, where it is a warning. The content
 * root, the log sink and HOME are shared by the whole process, so the code that changes them puts
 * them back or clears them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"

namespace {

// The result of one parse. An empty code means the game should go on and start; a code that is set
// is the exit code to end with, 0 after --help and nonzero after a refusal.
struct Parsed {
    std::optional<int> code;
    Options options;
    std::string err;
};

// Runs the parser on the arguments as main would, with the program name in front. The pointers in
// argv refer to the strings in args, so args must not change once they are gathered. What goes to
// the normal output is dropped; only the error text is kept.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "detective");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    Parsed p;
    std::ostringstream out, err;
    p.code = parseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options, out, err);
    p.err = err.str();
    return p;
}

// The process id in the name keeps test processes running side by side apart. Anything left under
// the same name is removed first, so the folder starts out empty.
std::filesystem::path tempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("detective_options_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The shipped settings of a content folder of the test's own, with the lines the loading logged.
std::optional<eng::Settings> loadShippedSettings(const std::filesystem::path& content,
                                                 std::vector<std::pair<eng::LogLevel, std::string>>& lines,
                                                 std::string& error) {
    const auto before = eng::Paths::contentRoot();
    eng::Paths::setContentRoot(content);
    // The sink writes into the caller's vector by reference, so it must be taken out again before
    // that vector goes away.
    eng::Log::setSink([&](eng::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    auto settings = loadSettings(Options{}, error);
    eng::Log::setSink({});
    // The content root is global; left on the temporary folder, it would misdirect whatever reads
    // content later in this process.
    eng::Paths::setContentRoot(before);
    return settings;
}

} // namespace

TEST(CommandLine, RefusesValuesOutOfTheirRangeWithReadableBounds) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Several values sit just past a limit: 18446744073709551616 is one more than an unsigned
    // 64-bit number holds, 2147483648 is one more than a 32-bit int holds, and 1e400 is beyond the
    // range of a double. Each must be refused, not wrapped round or cut to the nearest limit.
    const std::vector<Case> cases = {
        {{"--seconds", "-1"}, "finite number of seconds, 0 or more"},
        {{"--seconds", "inf"}, "finite number of seconds"},
        {{"--seconds", "nan"}, "finite number of seconds"},
        {{"--seconds", "1e400"}, "finite number of seconds"},
        {{"--frames", "-5"}, "a whole number from 0 to 9223372036854775807"},
        {{"--frames", "1.5"}, "a whole number from 0"},
        {{"--seed", "-1"}, "a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "a whole number from 0 to 18446744073709551615"},
        {{"--level", "0"}, "a whole number from 1 to 2147483647"},
        {{"--level", "2147483648"}, "a whole number from 1 to 2147483647"},
        {{"--screenshot", "a.png", "--after", "-0.5"}, "finite number of seconds"},
        {{"--data", ""}, "an empty path names no folder"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        // An empty code would mean the value was accepted; the assertion also guards the
        // dereference in the next check.
        ASSERT_TRUE(p.code.has_value()) << c.args[1];
        EXPECT_NE(*p.code, 0) << c.args[1];
        EXPECT_NE(p.err.find(c.says), std::string::npos) << c.args[1] << ": " << p.err;
        EXPECT_EQ(p.err.find("e+"), std::string::npos) << p.err; // no bound like 1.79769e+308
    }
}

TEST(CommandLine, HelpKeepsEveryDescriptionInItsColumnAndWithinThePage) {
    const char* home = std::getenv("HOME");
    // Copied before HOME is changed, because setenv may invalidate the pointer getenv returned.
    const std::string savedHome = home ? home : "";
    // A long home folder makes the --data default the longest description.
    ::setenv("HOME", "/home/a-player-with-a-long-name/games", 1);
    const char* argv[] = {"detective", "--help"};
    Options o;
    std::ostringstream out, err;
    const auto code = parseCommandLine(2, argv, o, out, err);
    ::setenv("HOME", savedHome.c_str(), 1);
    ASSERT_EQ(code, 0);
    std::istringstream lines(out.str());
    std::string line;
    int options = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 100u) << line;
        // A line that starts with two spaces and a dash opens an option. Its description has to
        // begin at index 22, with at least one space before it at index 21; the length check comes
        // first so that both indexes exist.
        if (line.rfind("  -", 0) == 0) {
            ++options;
            ASSERT_GT(line.size(), 22u) << line;
            EXPECT_EQ(line[21], ' ') << "the option runs into its description: " << line;
            EXPECT_NE(line[22], ' ') << line;
        } else if (line.rfind("  ", 0) == 0) {
            // An indented line without a dash continues the description above it, so its first
            // visible character must stand at index 22 as well.
            EXPECT_EQ(line.find_first_not_of(' '), 22u) << "a wrapped line leaves the column: " << line;
        }
    }
    // The exact count notices an option that is missing from the help, and it has to be changed
    // along with the set of options.
    EXPECT_EQ(options, 13);
    EXPECT_NE(out.str().find("--after S"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("needs --screenshot"), std::string::npos) << out.str();
}

// The upper limits themselves belong to the range. The value 0 for --seconds counts as a bound,
// unlike leaving the option out, so bounded() cannot simply test for a number above zero.
TEST(CommandLine, TakesTheLargestValuesInRange) {
    const Parsed p = parse({"--seed", "18446744073709551615", "--seconds", "0", "--level", "2147483647", "--verbose"});
    ASSERT_FALSE(p.code.has_value()) << p.err;
    EXPECT_EQ(p.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(p.options.seeded);
    EXPECT_EQ(p.options.seconds, 0);
    EXPECT_TRUE(p.options.bounded());
    EXPECT_EQ(p.options.level, 2147483647);
    EXPECT_TRUE(p.options.verbose);
}

TEST(CommandLine, DataFolderDefaultsUnderHomeAndAGivenOneWins) {
    EXPECT_EQ(parse({}).options.data, defaultDataDir());
    EXPECT_FALSE(parse({}).options.bounded());
    EXPECT_EQ(parse({"--data", "/tmp/mine"}).options.data, "/tmp/mine");
}

// contentProblem answers with an empty string when the content will do and with the complaint
// otherwise. Level 0 stands for no level asked for, and even then the home scene has to be there.
TEST(CommandLine, ContentWithoutHomeSceneOrWithoutTheLevelIsRefused) {
    Options o;
    o.content = GAME_CONTENT_DIR;
    EXPECT_EQ(contentProblem(o), "");
    o.level = 1;
    EXPECT_EQ(contentProblem(o), "");
    o.level = 7;
    EXPECT_NE(contentProblem(o).find("the content has no level 7"), std::string::npos);
    o.level = 0;
    o.content = tempDir("empty").string();
    EXPECT_NE(contentProblem(o).find("no home scene"), std::string::npos);
}

// In a file the user names, an unknown key is refused just like broken JSON or a value of the
// wrong type, whereas the shipped file only earns a warning for it.
TEST(CommandLine, SettingsFileGivenThatIsNotValidSettingsIsRefusedWithTheReason) {
    const auto dir = tempDir("settings");
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"{ not json", "bad0.json: settings: not a JSON object"},
        {"[1, 2]", "bad1.json: settings: not a JSON object"},
        {R"({"maker": {"configPort": "eleven"}})", "configPort"},
        {R"({"maker": {"confPort": 12000}})", "unknown key \"maker.confPort\""},
        {R"({"serverlink": {"replyTimeoutMs": 500}})", "unknown key \"serverlink\""},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The number follows the order of the table, and the first two cases expect "bad0.json"
        // and "bad1.json" in the message, so they must stay first and second.
        const auto file = dir / ("bad" + std::to_string(n++) + ".json"); // each complaint is made once per run
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before loadSettings reads it.
        std::ofstream(file) << c.text;
        Options o;
        o.settings = file.string();
        std::string error;
        EXPECT_FALSE(loadSettings(o, error).has_value()) << c.text;
        EXPECT_NE(error.find("is not valid settings"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::ofstream(dir / "good.json") << R"({"maker": {"configPort": 12000}})";
    Options o;
    o.settings = (dir / "good.json").string();
    std::string error;
    const auto good = loadSettings(o, error);
    ASSERT_TRUE(good.has_value()) << error;
    EXPECT_EQ(good->configPort, 12000);
}

// A broken shipped file must not keep the game from starting: settings still come back, holding
// the same port as a default-constructed Settings, and the log tells which file was at fault.
TEST(CommandLine, BrokenShippedSettingsFallBackToDefaultsWithAWarning) {
    const auto content = tempDir("content");
    std::filesystem::create_directories(content / "config");
    std::ofstream(content / "config" / "settings.json") << "{ broken";
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    std::string error;
    const auto settings = loadShippedSettings(content, lines, error);
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->configPort, eng::Settings{}.configPort);
    // Looks through all gathered lines, since loading may log others before or after the warning.
    const bool warned = std::any_of(lines.begin(), lines.end(), [](const auto& l) {
        return l.first == eng::LogLevel::Warning && l.second.find("settings.json") != std::string::npos;
    });
    EXPECT_TRUE(warned);
}

// A key the game does not read in the shipped settings (a misspelt one) is a warning naming the
// file and the key; the values it does read still apply.
TEST(CommandLine, UnknownKeysInTheShippedSettingsAreWarnedByName) {
    const auto content = tempDir("unknown");
    std::filesystem::create_directories(content / "config");
    std::ofstream(content / "config" / "settings.json")
        << R"({"maker": {"configPort": 12000, "configHots": "x"}, "gameID": 2})";
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    std::string error;
    const auto settings = loadShippedSettings(content, lines, error);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->configPort, 12000);
    // A misspelt key inside a section is named with its section, one at the top level by itself.
    for (const char* key : {"unknown key \"maker.configHots\"", "unknown key \"gameID\""}) {
        const bool warned = std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
            return l.first == eng::LogLevel::Warning && l.second.find("settings.json") != std::string::npos &&
                l.second.find(key) != std::string::npos;
        });
        EXPECT_TRUE(warned) << key;
    }
}
