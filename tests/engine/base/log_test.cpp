/*
 * Checks which log lines reach stderr and which reach a capture sink, for the combinations of the
 * enabled and verbose switches. Those switches are global, so each change is made under a LogState
 * that puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

// Restores both switches on scope exit. The sink is not saved but cleared, so a sink set before
// the guard does not survive it.
struct LogState {
    LogState() : enabled(eng::Log::enabled()), verbose(eng::Log::verbose()) {}
    ~LogState() {
        eng::Log::setEnabled(enabled);
        eng::Log::setVerbose(verbose);
        eng::Log::setSink({});
    }
    bool enabled, verbose;
};

std::string stderrOf(bool enabled, bool verbose, eng::LogLevel level, const std::string& text) {
    LogState keep;
    eng::Log::setEnabled(enabled);
    eng::Log::setVerbose(verbose);
    // Capturing starts after the switches are set and ends right after one write, so the result
    // holds that line alone.
    testing::internal::CaptureStderr();
    eng::Log::write(level, text);
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(Log, DebugLinesReachStderrOnlyWhenVerboseAndSwitchedOn) {
    EXPECT_EQ(stderrOf(true, false, eng::LogLevel::Debug, "quiet"), "");
    EXPECT_EQ(stderrOf(false, true, eng::LogLevel::Debug, "quiet"), "");
    EXPECT_EQ(stderrOf(true, true, eng::LogLevel::Debug, "loud"), "[debug] loud\n");
}

TEST(Log, WarningsAndErrorsAlwaysReachStderr) {
    // All four switch combinations give the same output; Info is held to this as well.
    for (bool enabled : {false, true})
        for (bool verbose : {false, true}) {
            EXPECT_EQ(stderrOf(enabled, verbose, eng::LogLevel::Warning, "w"), "[warning] w\n");
            EXPECT_EQ(stderrOf(enabled, verbose, eng::LogLevel::Error, "e"), "[error] e\n");
            EXPECT_EQ(stderrOf(enabled, verbose, eng::LogLevel::Info, "i"), "[info] i\n");
        }
}

TEST(Log, CaptureSinkSeesDebugLinesThatStderrDoesNot) {
    LogState keep;
    eng::Log::setEnabled(false);
    eng::Log::setVerbose(false);
    std::vector<std::string> seen;
    // The sink refers to a local vector; keep, declared earlier, is destroyed after it and then
    // clears the sink.
    eng::Log::setSink([&](eng::LogLevel, const std::string& line) { seen.push_back(line); });
    testing::internal::CaptureStderr();
    eng::Log::debug("hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(seen, std::vector<std::string>{"hidden"});
}
