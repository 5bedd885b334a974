/*
 * Exercises the seven-line achievement text file that WRText keeps in the data folder: creating
 * it, reading it, rewriting it, and holding the static file helpers to that folder. A typical test
 * starts a game, puts the file into a known state with write(), then calls placed() to get a new
 * component that meets that state. Results are compared both through GetInfo and with the raw
 * bytes on disk, so a wrong line end or a missing line shows up too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/game_harness.h"
#include "core/store/WRText.h"
#include "engine/base/paths.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps \r\n as it is, so comparisons are byte for byte. A file that cannot be opened
// gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Achievements : GameHarness {
    fs::path file() const { return eng::Paths::dataDir() / WRText::kFileName; }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next call reads it.
    void write(const std::string& text) { std::ofstream(file(), std::ios::binary | std::ios::trunc) << text; }
    // By the time this returns, the new component has become WRText::instance and has met the
    // file, so a test must write or remove the file before calling it.
    WRText& placed() {
        auto* o = world().create("WRText");
        auto* w = o->addComponent<WRText>();
        frames(1);
        return *w;
    }
};

} // namespace

TEST(AchievementFile, FirstRunCreatesSevenUnearnedLines) {
    Achievements game; // the home scene places the file's keeper
    ASSERT_NE(WRText::instance.get(), nullptr);
    // The home scene's component may have made the file already. Removing it gives the next
    // component a true first run.
    fs::remove(game.file());
    WRText& w = game.placed();
    EXPECT_EQ(WRText::instance.get(), &w);
    EXPECT_EQ(readAll(game.file()), "0\n0\n0\n0\n0\n0\n0\n");
    EXPECT_EQ(w.infoall.size(), 7u);
    EXPECT_FALSE(w.GetInfo(3));
}

TEST(AchievementFile, AnExistingFileIsReadNotReplaced) {
    Achievements game;
    // Three lines with \r\n ends must stay exactly so on disk: loading neither pads the file to
    // seven lines nor converts its line ends.
    game.write("1\r\n0\r\n1\r\n");
    WRText& w = game.placed();
    EXPECT_EQ(readAll(game.file()), "1\r\n0\r\n1\r\n");
    EXPECT_TRUE(w.GetInfo(0));
    EXPECT_FALSE(w.GetInfo(1));
    EXPECT_TRUE(w.GetInfo(2)) << "line ends of either kind";
    EXPECT_FALSE(w.GetInfo(3)) << "beyond the end";
    EXPECT_FALSE(w.GetInfo(-1));
    game.write("0\n0\n0\n1\n");
    EXPECT_TRUE(w.GetInfo(3)) << "every query reads the file again";
    fs::remove(game.file());
    EXPECT_FALSE(w.GetInfo(3));
}

TEST(AchievementFile, SetInfoRewritesTheSevenLines) {
    struct Case {
        const char* before;
        int index;
        const char* after;
    } cases[] = {
        {"0\n0\n0\n1\n1\n1\n0\n", 2, "0\n0\n1\n1\n1\n1\n0\n"}, // line 2 was not earned before: line 6 stays 0
        {"0\n0\n1\n1\n1\n1\n0\n", 0, "1\n0\n1\n1\n1\n1\n1\n"}, // lines 2 to 5 all earned: line 6 too
        {"0\n0\n1\n1\n1\n1\n1\n", 6, "0\n0\n1\n1\n1\n1\n1\n"},
        {"1\n1\n0\n0\n0\n0\n1\n", 1, "1\n1\n0\n0\n0\n0\n0\n"}, // line 6 follows lines 2 to 5
        {"1\n0\n1\n", 4, "1\n0\n1\n0\n1\n0\n0\n"},             // missing lines read 0
        {"", 5, "0\n0\n0\n0\n0\n1\n0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " index " + std::to_string(c.index));
        Achievements game;
        game.write(c.before);
        WRText& w = game.placed();
        w.SetInfo(c.index);
        EXPECT_EQ(readAll(game.file()), c.after);
        EXPECT_TRUE(w.GetInfo(c.index));
        // The rewrite must not leave a file with the .new suffix beside the finished one.
        EXPECT_FALSE(fs::exists(game.file().string() + ".new"));
    }
}

TEST(AchievementFile, SetInfoOutsideTheSevenLinesIsRefused) {
    Achievements game;
    WRText& w = game.placed();
    // Valid indexes run from 0 to 6, so 7 is the first one past the end. A refused call leaves all
    // seven lines untouched.
    for (int index : {-1, 7, 100}) w.SetInfo(index);
    EXPECT_EQ(readAll(game.file()), "0\n0\n0\n0\n0\n0\n0\n");
    EXPECT_TRUE(game.log().contains("no achievement line 7"));
}

TEST(AchievementFile, GetAllCJEarnsLineFiveWhenTheMiddleLinesAreEarned) {
    Achievements game;
    game.write("0\n0\n1\n1\n1\n0\n0\n");
    WRText& w = game.placed();
    w.GetAllCJ();
    EXPECT_TRUE(w.GetInfo(5));

    game.write("0\n0\n1\n0\n1\n0\n0\n");
    // The result is dropped: the query is made because it reads the file again, so the component
    // has the new text before GetAllCJ runs.
    w.GetInfo(0);
    w.GetAllCJ();
    EXPECT_FALSE(w.GetInfo(5));
}

TEST(AchievementFile, FilesStayInsideTheDataFolder) {
    Achievements game;
    const fs::path data = eng::Paths::dataDir();
    // The folder sits beside the data folder and takes its name from it, so a data folder called
    // x1 gets outside-x1.
    const fs::path outside = data.parent_path() / ("outside-" + data.filename().string());
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "mine\n";
    // A link inside the data folder that leads out of it: a check on the path text alone would let
    // it through.
    fs::create_directory_symlink(outside, data / "link");

    // The pairs leave the folder by the path, by the name or through the link. An empty name, ".."
    // and a name holding a separator are refused as well, even where a/b.txt would still lie
    // inside.
    struct Refused {
        fs::path path;
        std::string name;
    } refused[] = {
        {outside, "keep.txt"}, {data / "..", "keep.txt"}, {data, "../keep.txt"}, {data / "link", "keep.txt"}, {data, ""},
        {data, ".."},          {data, "a/b.txt"},         {"/etc", "passwd"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path.string() + " + " + r.name);
        WRText::CreateFile(r.path, r.name, "x");
        EXPECT_FALSE(WRText::LoadFile(r.path, r.name).has_value());
        WRText::DeleteFile(r.path, r.name);
    }
    EXPECT_EQ(readAll(outside / "keep.txt"), "mine\n");
    EXPECT_TRUE(game.log().contains("refused"));

    // The sub folder does not exist yet, so CreateFile has to make it. The second call adds a line
    // instead of replacing the first.
    WRText::CreateFile(data / "sub", "notes.txt", "one");
    WRText::CreateFile(data / "sub", "notes.txt", "two");
    EXPECT_EQ(WRText::LoadFile(data / "sub", "notes.txt"), (std::vector<std::string>{"one", "two"}));
    WRText::DeleteFile(data / "sub", "notes.txt");
    EXPECT_FALSE(WRText::LoadFile(data / "sub", "notes.txt").has_value());
    fs::remove_all(outside);
}

TEST(AchievementFile, AFileTooBigToBeOursReadsAsNotEarned) {
    Achievements game;
    game.write(std::string(100 * 1024, '1'));
    WRText& w = game.placed();
    EXPECT_TRUE(w.infoall.empty());
    EXPECT_FALSE(w.GetInfo(0));
}

TEST(AchievementFile, ARelativeDataFolderReadsBackWhatWasEarned) {
    Achievements game;
    const fs::path cwd = fs::current_path();
    // The relative path is set while the working folder is the game's data folder, so rel/dir must
    // be resolved against that at once.
    fs::current_path(game.dataDir());
    eng::Paths::setDataDir("rel/dir"); // as "--data rel/dir" gives it
    fs::current_path(cwd);             // a later change of folder must not move the data
    fs::create_directories(game.dataDir() / "rel/dir");
    EXPECT_EQ(eng::Paths::dataDir(), game.dataDir() / "rel/dir");
    WRText& w = game.placed();
    w.SetInfo(3);
    EXPECT_TRUE(w.GetInfo(3));
    EXPECT_EQ(readAll(game.dataDir() / "rel/dir" / WRText::kFileName), "0\n0\n0\n1\n0\n0\n0\n");
    eng::Paths::setDataDir(game.dataDir());
}
