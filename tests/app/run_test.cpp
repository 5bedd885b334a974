// Starts the built game and the play script as a user would, and checks what they leave behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Makes one shell word of any text: it's becomes 'it'\''s', closing the quotes, adding an escaped
// quote and opening them again. Quoting twice is meaningful too: a command that already holds
// quoted words can be quoted again and passed to bash -c, whose shell then sees the inner quotes.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A missing file reads as empty text.
std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a folder of its own, named after the process and the test, which serves as
// working folder and holds HOME, the saves and the captured output. The tests start the real
// program through the shell and then look at its exit code, its messages and the files it left.
class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
            ("detective_run_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Only the home folder is made in advance. The saves folder is not, so its presence later
        // shows that the game created it.
        fs::create_directories(dir / "home");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a shell command line with HOME in the test folder and no display; the exit code.
    int run(const std::string& command) {
        // The command follows env directly, so it has to be a single simple command; anything with
        // ; or & goes inside a quoted bash -c, or it would escape the environment and the
        // redirections. The output files are overwritten on each call, so err() tells about the
        // latest run only.
        const std::string line = "cd " + quote(dir.string()) +
            " && env -u DISPLAY -u WAYLAND_DISPLAY -u GAME_DATA_DIR HOME=" + quote((dir / "home").string()) + " " + command +
            " >" + quote((dir / "out").string()) + " 2>" + quote((dir / "err").string());
        const int status = std::system(line.c_str());
        // A shell ended by a signal gives -1, which the tests see as a failure like any other
        // nonzero code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int game(const std::string& args) { return run(quote(DETECTIVE_BIN) + " " + args); }
    // This and data() are already quoted for the shell and must not be quoted again when joined
    // into a command.
    std::string content() const { return quote(GAME_CONTENT_DIR); }
    std::string data() const { return quote((dir / "saves").string()); }
    std::string err() const { return readAll(dir / "err"); }

    fs::path dir;
};

} // namespace

TEST_F(GameRun, PlayScriptLeavesItsSavesInTheGivenDataFolder) {
    // The leading assignment is read by env in run(), which puts GAME_BINARY into the script's
    // environment next to HOME.
    const std::string script = "GAME_BINARY=" + quote(DETECTIVE_BIN) + " " + quote(GAME_SOURCE_DIR "/scripts/play");
    ASSERT_EQ(run(script + " --headless --seconds 2 --data " + data()), 0) << err();
    EXPECT_TRUE(fs::exists(dir / "saves" / "game.db"));
    // The default save folder lies under HOME, so finding it here would mean the given folder had
    // been ignored or used alongside the default.
    EXPECT_FALSE(fs::exists(dir / "home" / ".local/share/detective")) << "the script's own --data was used too";
    EXPECT_EQ(err().find("At Most 1"), std::string::npos) << err();

    // The same option joined with an equals sign has to be recognised by the script as well.
    ASSERT_EQ(run(script + " --seconds 1 --data=" + quote((dir / "other").string())), 0) << err();
    EXPECT_TRUE(fs::exists(dir / "other" / "game.db"));

    // With no data folder given, the saves go to the default place under the test's HOME.
    ASSERT_EQ(run(script + " --frames 3"), 0) << err();
    EXPECT_TRUE(fs::exists(dir / "home" / ".local/share/detective" / "game.db"));
}

TEST_F(GameRun, RefusesWhatTheContentOrSettingsCannotServe) {
    // Each refusal is checked twice, by a nonzero exit code and by its reason, and the reason is
    // read before the next run overwrites it.
    EXPECT_NE(game("--headless --frames 1 --content " + content() + " --data " + data() + " --level 7"), 0);
    EXPECT_NE(err().find("no level 7"), std::string::npos) << err();

    fs::create_directories(dir / "nothing");
    EXPECT_NE(game("--headless --frames 1 --content " + quote((dir / "nothing").string()) + " --data " + data()), 0);
    EXPECT_NE(err().find("no home scene"), std::string::npos) << err();

    std::ofstream(dir / "bad.json") << "{ \"configPort\": ";
    EXPECT_NE(game("--headless --frames 1 --content " + content() + " --data " + data() + " --settings " +
                   quote((dir / "bad.json").string())),
              0);
    EXPECT_NE(err().find("is not valid settings"), std::string::npos) << err();

    EXPECT_NE(game("--headless --seconds nan"), 0);
    EXPECT_NE(err().find("finite"), std::string::npos) << err();
    // The first three runs above name the saves folder, so it would exist if one of them had
    // opened its data before checking the content and the settings.
    EXPECT_FALSE(fs::exists(dir / "saves")) << "a refused run leaves no data folder behind";
}

// Both runs use the same saves and differ only in the flag, so the debug lines can be put down to
// --verbose.
TEST_F(GameRun, DebugLinesOnlyWithVerbose) {
    ASSERT_EQ(game("--headless --seconds 1 --content " + content() + " --data " + data()), 0) << err();
    EXPECT_EQ(err().find("[debug]"), std::string::npos) << err();
    ASSERT_EQ(game("--headless --seconds 1 --verbose --content " + content() + " --data " + data()), 0) << err();
    EXPECT_NE(err().find("[debug]"), std::string::npos) << err();
}

TEST_F(GameRun, UnboundedHeadlessRunSaysSoPacesItsFramesAndStopsOnInterrupt) {
    // RUSAGE_CHILDREN adds up the time of the child processes waited for so far, including those
    // of earlier tests in this process, so only the difference between two readings belongs to
    // this run.
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    const auto start = std::chrono::steady_clock::now();
    // The inner shell starts the game in the background, interrupts it after three seconds and
    // returns its exit code. A non-interactive bash starts background commands with the interrupt
    // signal ignored, so the game must install a handler of its own to stop here, and the 0
    // expected below shows an orderly end.
    const int code = run("bash -c " +
                         quote(quote(DETECTIVE_BIN) + " --headless --content " + content() + " --data " + data() +
                               " & pid=$!; sleep 3; kill -INT $pid; wait $pid"));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    // User and system time together, so that time spent in system calls counts too.
    const double cpu =
        seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
    EXPECT_EQ(code, 0) << err();
    const std::string text = err();
    const auto notice = text.find("running headless until interrupted");
    ASSERT_NE(notice, std::string::npos) << text;
    // The second search starts one character after the first hit, so it finds only a repetition.
    EXPECT_EQ(text.find("running headless until interrupted", notice + 1), std::string::npos) << "said more than once";
    EXPECT_NE(text.find("--seconds"), std::string::npos);
    // Paced at the game's frame rate, it sleeps most of the time; unpaced it would burn a core.
    EXPECT_LT(cpu, 0.6 * wall) << "cpu " << cpu << " s in " << wall << " s";
}

#ifdef GAME_RUN_WITH_SDL
TEST_F(GameRun, ScreenshotWithoutABoundStopsAfterThePicture) {
    const auto shot = dir / "shot.png";
    // Neither --seconds nor --frames is given, so the picture alone must end the run. If it does
    // not, timeout stops the game after a minute and returns a nonzero code.
    ASSERT_EQ(run("timeout 60 " + quote(DETECTIVE_BIN) + " --headless --content " + content() + " --data " + data() +
                  " --screenshot " + quote(shot.string()) + " --after 0.5"),
              0)
        << err();
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(err().find("running headless until interrupted"), std::string::npos);
}

// A picture that cannot be written whole (a missing folder, a full disk) is reported, fails the run
// and leaves no file behind, not even a cut-off one.
TEST_F(GameRun, ScreenshotThatCannotBeWrittenFailsTheRunAndLeavesNoFile) {
    const std::string args = " --headless --content " + content() + " --data " + data() + " --screenshot ";
    EXPECT_NE(game(args + quote((dir / "nowhere" / "shot.png").string())), 0);
    EXPECT_NE(err().find("cannot save the screenshot"), std::string::npos) << err();
    EXPECT_EQ(err().find("screenshot saved"), std::string::npos) << err();

    // Files may not grow past 8 KiB: each write beyond fails as on a full disk (the signal that
    // would end the process is ignored, as a full disk sends none).
    const auto shot = dir / "shot.png";
    // Bash counts this limit in units of 1024 bytes, so 8 allows 8192 bytes. Both the limit and
    // the ignored signal are set before exec and carry over to the game that replaces the shell.
    EXPECT_NE(run("bash -c " +
                  quote("trap '' XFSZ; ulimit -f 8; exec " + quote(DETECTIVE_BIN) + args + quote(shot.string()))),
              0);
    EXPECT_NE(err().find("cannot save the screenshot " + shot.string()), std::string::npos) << err();
    EXPECT_EQ(err().find("screenshot saved"), std::string::npos) << err();
    EXPECT_FALSE(fs::exists(shot)) << "a cut-off picture was left";
    // Comparing by prefix also catches a leftover working file such as shot.png.tmp.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().rfind("shot.png", 0), std::string::npos) << e.path();
}
#endif
