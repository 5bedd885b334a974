/*
 * Puts the SQLite store behind Prefs and SaveLib through damaged files, an older format, folders
 * that take no writes and a disk in memory. The store opens on first use, so a test closes it,
 * alters the file through raw SQL or bytes, and lets the next Prefs or SaveLib call find the
 * result. A file that cannot be used is expected under a new name built from the clock, which is
 * why the fixture keeps the time fixed. Closing before touching the file and clearing the log
 * before the call under test are what make the later checks meaningful.
 */
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/base/wall_clock.h"
#include "engine/storage/database.h"
#include "engine/testing/faulty_disk.h"
#include "engine/testing/memory_disk.h"
#include "tests/engine/storage/storage_fixture.h"

using eng::LogLevel;
using eng::Prefs;
using eng::SaveLib;

namespace {
constexpr std::int64_t kNow = 1700000000;

// The sequence of mt19937 for a given seed is fixed by the standard, so each seed gives the same
// bytes on every run and a failure can be repeated.
std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen());
    return s;
}

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as an empty string, so comparing with known bytes also proves that the file
// exists.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
} // namespace

class DatabaseTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        eng::WallClock::setFixed(kNow);
    }
    // Sets the time again after a restart, so that the names built by aside() go on matching the
    // ones the store gives.
    void onRestart() override { eng::WallClock::setFixed(kNow); }
    // Without a suffix this is "game.db.corrupt-1700000000". Tests add "-1" or "-2" for a name
    // already taken, and "-wal" or "-shm" for the companion files.
    std::filesystem::path aside(const std::string& suffix = "") const {
        return dir / ("game.db.corrupt-" + std::to_string(kNow) + suffix);
    }
    // The store opens empty, works, and a restart finds it good.
    void expectFreshWorkingStore() {
        // This call opens the store, so a bad file is found and moved here, before anything is
        // written. The log is cleared after the writes, so the last check covers only the
        // reopening and the reads, not the expected complaint about the old file.
        EXPECT_FALSE(Prefs::hasKey("level"));
        EXPECT_FALSE(SaveLib::keyExists("slot"));
        Prefs::setInt("level", 3);
        SaveLib::saveInt("slot", 4);
        log.clear();
        restart();
        EXPECT_EQ(Prefs::getInt("level"), 3);
        EXPECT_EQ(SaveLib::loadInt("slot"), 4);
        EXPECT_FALSE(logged(LogLevel::Error, "storage"));
    }
};

TEST_F(DatabaseTest, BadFilesAreMovedAsideIntactAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        // A plain function pointer holds only lambdas without captures, so each case gets the
        // fixture as a parameter. A case leaves behind a file that the store has to refuse, and no
        // open connection to it.
        void (*make)(DatabaseTest&);
    };
    const Case cases[] = {
        {"random bytes", [](DatabaseTest& t) { writeFile(t.dbFile(), randomBytes(8192, 1)); }},
        {"a few random bytes", [](DatabaseTest& t) { writeFile(t.dbFile(), randomBytes(7, 2)); }},
        {"text file", [](DatabaseTest& t) { writeFile(t.dbFile(), std::string(300, 'x')); }},
        {"another program's database", [](DatabaseTest& t) { t.sql("CREATE TABLE other(a); INSERT INTO other VALUES(1)"); }},
        {"a newer format of ours",
         [](DatabaseTest& t) {
             Prefs::setInt("level", 9);
             // The store is closed before the SQL runs, so the change is made to a file at rest
             // and the next call has to open it afresh.
             Prefs::close();
             t.sql("PRAGMA user_version = 99");
         }},
        {"ours without its tables",
         [](DatabaseTest& t) {
             Prefs::setInt("level", 9);
             Prefs::close();
             t.sql("DROP TABLE prefs");
         }},
        {"ours with a column missing",
         [](DatabaseTest& t) {
             Prefs::setInt("level", 9);
             Prefs::close();
             t.sql("DROP TABLE save_quarantine; CREATE TABLE save_quarantine(id INTEGER PRIMARY KEY, file TEXT NOT "
                   "NULL, key TEXT NOT NULL, value BLOB NOT NULL, at INTEGER NOT NULL, UNIQUE(file, key, value))");
         }},
        {"ours with a trigger added",
         [](DatabaseTest& t) {
             Prefs::setInt("level", 9);
             Prefs::close();
             // The tables and values are intact here; the extra trigger alone, which would empty
             // prefs after each insert, has to make the file unusable.
             t.sql("CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
         }},
        {"a tampered key-derivation round count",
         [](DatabaseTest& t) {
             SaveLib::saveInt("slot", 9);
             SaveLib::close();
             t.sql("UPDATE meta SET value = 2147483647 WHERE name = 'save_kdf_iterations'");
         }},
        {"a round count of another kind",
         [](DatabaseTest& t) {
             SaveLib::saveInt("slot", 9);
             SaveLib::close();
             // The quotes store the count as text, so the type is refused even where the digits
             // look reasonable.
             t.sql("UPDATE meta SET value = '100000' WHERE name = 'save_kdf_iterations'");
         }},
        {"one flipped byte",
         [](DatabaseTest& t) {
             Prefs::setInt("level", 9);
             Prefs::close();
             // Folds the journal into the main file first, so the altered byte is part of the live
             // content and no journal is left to cover it up.
             t.sql("PRAGMA wal_checkpoint(TRUNCATE)");
             std::string bytes = readFile(t.dbFile());
             // Offset 100 is the first byte after the SQLite file header and holds the type of the
             // first page. A table leaf is 0x0D, and flipping one bit makes it 0x4D, which is no
             // page type.
             bytes[100] = static_cast<char>(bytes[100] ^ 0x40);
             writeFile(t.dbFile(), bytes);
         }},
        {"an unusable salt",
         [](DatabaseTest& t) {
             SaveLib::saveInt("slot", 9);
             SaveLib::close();
             t.sql("UPDATE meta SET value = x'00' WHERE name = 'save_salt'");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied for each case, so the copy set aside gets the name without a
        // number each time.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.make(*this);
        // Taken after the case has done its damage and before the store opens, this is what the
        // moved file has to match byte for byte.
        const std::string original = readFile(dbFile());
        log.clear();

        expectFreshWorkingStore();
        EXPECT_EQ(readFile(aside()), original);
        // Closes the store so that the next round can delete the folder under it.
        restart();
    }
}

TEST_F(DatabaseTest, TheFirstFormatIsUpdatedKeepingItsValues) {
    Prefs::setInt("level", 9);
    SaveLib::saveInt("slot", 4);
    restart();
    // Format 1: the value column allowed NULL; empty texts and NaN were stored that way.
    sql("DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('level', 1, 9), ('empty', 3, NULL), ('nan', 2, NULL), ('junk', 1, NULL);"
        "PRAGMA user_version = 1");
    // This first read updates the file. The rows planted above show the rules: a NULL of kind 3
    // becomes an empty text and one of kind 2 becomes NaN, while kind 1 has no such reading and
    // its row is dropped.
    EXPECT_EQ(Prefs::getInt("level"), 9);
    EXPECT_TRUE(Prefs::hasKey("empty"));
    EXPECT_EQ(Prefs::getString("empty", "def"), "");
    EXPECT_TRUE(std::isnan(Prefs::getFloat("nan")));
    EXPECT_FALSE(Prefs::hasKey("junk"));
    EXPECT_EQ(SaveLib::loadInt("slot"), 4);
    EXPECT_FALSE(std::filesystem::exists(aside()));
    restart();
    // Read after a restart, so the new format number is known to be in the file and not just in an
    // open connection.
    EXPECT_EQ(sql("PRAGMA user_version"), std::vector<std::string>{"2"});
    EXPECT_EQ(Prefs::getString("empty", "def"), "");
}

TEST_F(DatabaseTest, ATamperedRoundCountIsRefusedWithoutDerivingAKey) {
    SaveLib::saveInt("slot", 9);
    restart();
    sql("UPDATE meta SET value = 2147483647 WHERE name = 'save_kdf_iterations'");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(SaveLib::keyExists("slot"));
    // Deriving a key with 2147483647 rounds would take far longer than this. The steady clock is
    // used because the wall clock is fixed in these tests.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(logged(LogLevel::Error, "key derivation rounds are not the game's"));
    EXPECT_TRUE(logged(LogLevel::Error, aside().string()));
}

TEST_F(DatabaseTest, ReportsTheProblemClearly) {
    writeFile(dbFile(), randomBytes(4096, 3));
    // The result does not matter; the call is made to open the store.
    Prefs::hasKey("x");
    EXPECT_TRUE(logged(LogLevel::Error, "cannot be used as the game database (not an SQLite database)"));
    EXPECT_TRUE(logged(LogLevel::Error, aside().string()));
}

TEST_F(DatabaseTest, CompanionFilesMoveAlongAndOlderCopiesAreNeverOverwritten) {
    const std::string first = randomBytes(4096, 4), wal = randomBytes(1000, 5), shm = randomBytes(500, 6);
    writeFile(dbFile(), first);
    writeFile(dir / "game.db-wal", wal);
    writeFile(dir / "game.db-shm", shm);
    EXPECT_FALSE(Prefs::hasKey("x"));
    EXPECT_EQ(readFile(aside()), first);
    EXPECT_EQ(readFile(aside("-wal")), wal);
    EXPECT_EQ(readFile(aside("-shm")), shm);

    restart();
    const std::string second = randomBytes(4096, 7);
    // The store opened above may have left journal files of its own; they are removed so that the
    // second damaged file stands alone.
    std::filesystem::remove(dir / "game.db-wal");
    std::filesystem::remove(dir / "game.db-shm");
    writeFile(dbFile(), second);
    writeFile(aside("-1-wal"), "someone else's"); // a taken companion name skips that number too
    EXPECT_FALSE(SaveLib::keyExists("x"));
    EXPECT_EQ(readFile(aside()), first);
    // Number 1 is passed over although the name ending in "-1" is free, because its "-wal" name is
    // taken. A database and its companions have to share one number, or they could no longer be
    // matched up.
    EXPECT_EQ(readFile(aside("-2")), second);
    EXPECT_EQ(readFile(aside("-1-wal")), "someone else's");
}

TEST_F(DatabaseTest, DamagedPagesAreDetected) {
    // 400 values of 100 characters fill at least 40000 bytes, so the file is well beyond the five
    // pages of 4096 bytes asserted below, and the third page is in use.
    for (int i = 0; i < 400; ++i) Prefs::setString("key" + std::to_string(i), std::string(100, 'v'));
    Prefs::close();
    sql("PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = readFile(dbFile());
    ASSERT_GT(bytes.size(), 5u * 4096);
    // Offset 8192 is the start of the third page, so its page header is overwritten while the file
    // header stays good. Looking at the start of the file is not enough to notice this.
    for (size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i) bytes[i] = static_cast<char>(0xA5);
    writeFile(dbFile(), bytes);
    log.clear();

    expectFreshWorkingStore();
    EXPECT_EQ(readFile(aside()), bytes);
}

TEST_F(DatabaseTest, AGoodDatabaseIsKept) {
    Prefs::setInt("level", 1);
    restart();
    Prefs::setInt("level", 2);
    restart();
    EXPECT_EQ(Prefs::getInt("level"), 2);
    EXPECT_FALSE(std::filesystem::exists(aside()));
}

TEST_F(DatabaseTest, UnusableFolderFallsBackToMemory) {
    // The path leads through a regular file, so the folder cannot be created. Both steps come
    // before the first use of the store, which is when it looks for the folder.
    eng::Paths::setDataDir(dir / "game.db-is-a-file" / "sub");
    writeFile(dir / "game.db-is-a-file", "x");
    Prefs::setInt("a", 1);
    EXPECT_EQ(Prefs::getInt("a"), 1);
    // Saving reports success in memory too, so the game code goes on as usual; the log is where
    // the loss is announced.
    EXPECT_TRUE(SaveLib::saveInt("b", 2));
    EXPECT_EQ(SaveLib::loadInt("b"), 2);
    EXPECT_TRUE(logged(LogLevel::Error, "in memory"));
}

namespace {
size_t linesWith(const std::vector<std::pair<LogLevel, std::string>>& log, const std::string& part) {
    size_t n = 0;
    // Adds one for each entry that contains the text, however often it occurs within that entry.
    for (const auto& entry : log) n += entry.second.find(part) != std::string::npos;
    return n;
}
} // namespace

// Each byte of the header damaged in turn (a write version SQLite will not write, a schema format
// it does not know, ...): the store either keeps the saved values or moves the file aside, naming
// it; from then on it saves again.
TEST_F(DatabaseTest, AnyDamagedHeaderByteLeavesAStoreThatSavesAgain) {
    Prefs::setInt("level", 9);
    SaveLib::saveInt("slot", 4);
    restart();
    sql("PRAGMA wal_checkpoint(TRUNCATE)");
    // One good image is the base for all hundred rounds. The journal was folded in just before, so
    // this file alone holds both values.
    const std::string good = readFile(dbFile());
    ASSERT_GE(good.size(), 100u);
    // Starts here reopen the store but keep the derived keys, so each new salt costs one derivation.
    auto start = [] {
        Prefs::close();
        SaveLib::close();
    };
    for (size_t i = 0; i < 100; ++i) {
        SCOPED_TRACE("header byte " + std::to_string(i));
        start();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string bad = good;
        // Inverting all eight bits guarantees that the byte differs from the good one, whatever it
        // was.
        bad[i] = static_cast<char>(bad[i] ^ 0xFF);
        writeFile(dbFile(), bad);
        log.clear();

        // Either both old values are still there or the file counts as given up; a store that kept
        // just one of them would fail the check that follows.
        const bool kept = Prefs::getInt("level") == 9 && SaveLib::loadInt("slot") == 4;
        if (!kept) {
            EXPECT_EQ(readFile(aside()), bad) << "damaged, yet neither used nor moved aside";
            EXPECT_TRUE(logged(LogLevel::Error, aside().string()));
        }
        EXPECT_FALSE(anyLogContains("nothing will be saved"));
        log.clear();
        start();
        Prefs::setInt("level", 10);
        EXPECT_TRUE(SaveLib::saveInt("slot", 5));
        // Reopening here proves that the new values reached the file. The log has been collecting
        // since before the previous start, so the loop below also covers the opening and the
        // saving.
        start();
        EXPECT_EQ(Prefs::getInt("level"), 10);
        EXPECT_EQ(SaveLib::loadInt("slot"), 5);
        for (const auto& [level, line] : log) EXPECT_NE(level, LogLevel::Error) << line;
    }
}

// A data folder that takes no writes (read-only, or a full disk): the saved progress is read and
// the session plays on in memory, said once; the file stays as it was.
TEST_F(DatabaseTest, AFolderThatTakesNoWritesPlaysOnWithTheSavedProgress) {
    using Mode = eng::testing::FaultyDisk::Mode;
    for (Mode mode : {Mode::ReadOnly, Mode::Full}) {
        SCOPED_TRACE(mode == Mode::ReadOnly ? "read-only" : "full");
        restart();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Prefs::setInt("level", 9);
        SaveLib::saveInt("slot", 4);
        restart();
        // The progress is saved and the store closed while the disk still works, so these bytes
        // are what the faulty disk has to leave alone.
        const std::string before = readFile(dbFile());
        {
            eng::testing::FaultyDisk disk(mode);
            // The second start has to read 9 and 4 again. Finding 10 or 5 would mean that the
            // first session had written something after all.
            for (int start = 0; start < 2; ++start) {
                log.clear();
                EXPECT_EQ(Prefs::getInt("level"), 9);
                EXPECT_EQ(SaveLib::loadInt("slot"), 4);
                Prefs::setInt("level", 10);
                EXPECT_TRUE(SaveLib::saveInt("slot", 5));
                EXPECT_EQ(Prefs::getInt("level"), 10) << "the session goes on with what the player does";
                EXPECT_EQ(SaveLib::loadInt("slot"), 5);
                // Prefs and SaveLib have both been used by now, yet the player is told once and
                // not once for each of them.
                EXPECT_EQ(linesWith(log, "nothing will be saved"), 1u);
                EXPECT_TRUE(logged(LogLevel::Error, "progress saved in " + dbFile().string()));
                EXPECT_FALSE(anyLogContains("not saved"));
                EXPECT_FALSE(anyLogContains("save library"));
                // Closes the store while the faulty disk is still in place, so nothing can be
                // written back later once the disk works again.
                restart();
            }
        }
        EXPECT_EQ(readFile(dbFile()), before);
        EXPECT_FALSE(std::filesystem::exists(aside()));
        EXPECT_EQ(Prefs::getInt("level"), 9);
        EXPECT_EQ(SaveLib::loadInt("slot"), 4);
    }
}

// A damaged file in a folder that takes no writes can be neither used nor moved aside: the session
// plays on with fresh progress in memory, said once, and the file stays as it is; the next start
// in a writable folder moves it aside and saves again.
TEST_F(DatabaseTest, ADamagedFileInAReadOnlyFolderIsLeftAsItIsAndTheSessionStartsFresh) {
    for (int i = 0; i < 400; ++i) Prefs::setString("key" + std::to_string(i), std::string(100, 'v'));
    Prefs::setInt("level", 9);
    Prefs::close();
    sql("PRAGMA wal_checkpoint(TRUNCATE)");
    std::string damagedPage = readFile(dbFile());
    ASSERT_GT(damagedPage.size(), 5u * 4096);
    // The same damage as in the page test above: the third page loses its header while the file
    // header stays readable. The second case below fails at the file header already.
    for (size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i) damagedPage[i] = static_cast<char>(0xA5);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"damaged page", damagedPage}, {"not a database", randomBytes(4096, 8)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        writeFile(dbFile(), c.bytes);
        {
            eng::testing::FaultyDisk disk(eng::testing::FaultyDisk::Mode::ReadOnly);
            log.clear();
            EXPECT_FALSE(Prefs::hasKey("level"));
            Prefs::setInt("level", 3);
            EXPECT_TRUE(SaveLib::saveInt("slot", 4));
            EXPECT_EQ(Prefs::getInt("level"), 3) << "the session goes on with what the player does";
            EXPECT_EQ(SaveLib::loadInt("slot"), 4);
            EXPECT_EQ(linesWith(log, "nothing will be saved"), 1u);
            EXPECT_TRUE(logged(LogLevel::Warning, dbFile().string() + " is damaged"));
            EXPECT_TRUE(logged(LogLevel::Warning, "cannot be moved aside"));
            EXPECT_TRUE(logged(LogLevel::Warning, "it is left as it is, and nothing will be saved this session"));
            // In this situation even the loss of saving is a warning, so no entry at error level
            // may appear during the whole session.
            for (const auto& [level, line] : log) EXPECT_NE(level, LogLevel::Error) << line;
            restart();
        }
        EXPECT_EQ(readFile(dbFile()), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(aside()));

        log.clear();
        // The faulty disk is gone and the store was closed before that, so this opens the
        // unchanged damaged file again and can now move it.
        expectFreshWorkingStore();
        EXPECT_EQ(readFile(aside()), c.bytes);
    }
}

// The fuzz targets' disk in memory serves the store as the real one does: a damaged file is found
// and moved aside intact, the fresh store keeps its WAL journal and saves, and nothing reaches the
// real folder.
TEST_F(DatabaseTest, OnADiskInMemoryTheStoreChecksMovesAsideAndSavesAsOnTheRealOne) {
    {
        eng::testing::MemoryDisk disk;
        const std::string foreign = randomBytes(4096, 9);
        disk.write(dbFile(), foreign);
        EXPECT_FALSE(Prefs::hasKey("level"));
        EXPECT_EQ(disk.read(aside()), foreign);
        for (int i = 0; i < 400; ++i) Prefs::setString("key" + std::to_string(i), std::string(100, 'v'));
        EXPECT_TRUE(SaveLib::saveInt("slot", 4));
        // The journal file exists while the connection is open, which shows that this disk
        // supports the WAL mode and that the store did not fall back to another one.
        EXPECT_TRUE(disk.read(dir / "game.db-wal"));
        restart(); // the last connection folds the journal into the file and removes it
        EXPECT_FALSE(disk.read(dir / "game.db-wal"));
        EXPECT_EQ(Prefs::getString("key399"), std::string(100, 'v'));
        EXPECT_EQ(SaveLib::loadInt("slot"), 4);
        // Closes the store again so that its file can be replaced below without an open
        // connection.
        restart();

        std::string damaged = *disk.read(dbFile());
        ASSERT_GT(damaged.size(), 5u * 4096);
        for (size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i) damaged[i] = static_cast<char>(0xA5);
        disk.write(dbFile(), damaged);
        log.clear();
        EXPECT_FALSE(SaveLib::keyExists("slot"));
        EXPECT_TRUE(logged(LogLevel::Error, dbFile().string() + " cannot be used as the game database"));
        // The foreign file from the start still holds the plain name, as the clock has not moved,
        // so this copy gets number 1.
        EXPECT_EQ(disk.read(aside("-1")), damaged);
        EXPECT_FALSE(anyLogContains("WAL journal unavailable"));
        restart(); // every connection closed while the disk is there
    }
    // The real folder has to be empty at the end; each entry found is reported by name as a
    // failure.
    for (const auto& e : std::filesystem::directory_iterator(dir)) ADD_FAILURE() << "on the real disk: " << e.path();
}
