/*
 * Checks that typed key-value preferences come back unchanged after the database is closed and
 * opened again. The tests write through the static Prefs calls, then use restart() to drop what is
 * held in memory, so the reads after it have to come from disk. Several also look at the prefs
 * table through sql(), a second connection, to see what was stored rather than what Prefs reports.
 */
#include <cmath>
#include <limits>

#include "engine/storage/database.h"
#include "tests/engine/storage/storage_fixture.h"

using eng::Prefs;

class PrefsTest : public StorageTest {};

TEST_F(PrefsTest, ValuesSurviveAReopen) {
    Prefs::setInt("level", 7);
    Prefs::setInt("min", std::numeric_limits<int>::min());
    Prefs::setFloat("volume", 0.35f);
    Prefs::setFloat("inf", std::numeric_limits<float>::infinity());
    Prefs::setString("name", "Holmes");
    Prefs::setString("empty", "");
    // The length is given because the literal holds a NUL: built from the pointer alone, the
    // string would end after "a".
    Prefs::setString("bytes", std::string("a\0b\xff", 4));
    Prefs::save();
    restart();

    EXPECT_EQ(Prefs::getInt("level"), 7);
    EXPECT_EQ(Prefs::getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::getFloat("volume"), 0.35f);
    EXPECT_EQ(Prefs::getFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::getString("name"), "Holmes");
    EXPECT_TRUE(Prefs::hasKey("empty"));
    // A stored empty text is a value, so it wins over the default "x"; a missing key gives the
    // default.
    EXPECT_EQ(Prefs::getString("empty", "x"), "");
    EXPECT_EQ(Prefs::getString("bytes"), std::string("a\0b\xff", 4));
    EXPECT_FALSE(Prefs::hasKey("missing"));
    EXPECT_EQ(Prefs::getInt("missing", 42), 42);
    EXPECT_EQ(Prefs::getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::getString("missing", "none"), "none");
}

TEST_F(PrefsTest, NanSurvivesAReopen) {
    Prefs::setFloat("nan", std::nanf(""));
    // There is no save() before this restart, so the write has to reach disk without it.
    restart();
    ASSERT_TRUE(Prefs::hasKey("nan"));
    // NaN is unequal to itself, hence isnan. The default 1.0 would fail here, so a lost value
    // shows; SQLite turns a bound NaN into NULL, which makes this a case of its own.
    EXPECT_TRUE(std::isnan(Prefs::getFloat("nan", 1.0f)));
}

TEST_F(PrefsTest, ChineseKeysAndValues) {
    Prefs::setInt("关卡_1_完成", 1);
    Prefs::setString("玩家名字", "侦探小王");
    Prefs::setInt("关卡_1", 5); // a key that is a prefix of another stays apart
    restart();
    EXPECT_EQ(Prefs::getInt("关卡_1_完成"), 1);
    EXPECT_EQ(Prefs::getInt("关卡_1"), 5);
    EXPECT_EQ(Prefs::getString("玩家名字"), "侦探小王");
    EXPECT_EQ(sql("SELECT value FROM prefs WHERE key = '玩家名字'"), std::vector<std::string>{"侦探小王"});
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValue) {
    Prefs::setInt("k", 3);
    Prefs::setString("k", "three");
    // A text is not converted for a numeric read: the getter gives its default, as if the key were
    // absent.
    EXPECT_EQ(Prefs::getInt("k", -1), -1);
    EXPECT_EQ(Prefs::getFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::getString("k"), "three");
    Prefs::setFloat("k", 3.5f);
    restart();
    EXPECT_EQ(Prefs::getString("k", "def"), "def");
    EXPECT_EQ(Prefs::getInt("k", -1), -1);
    EXPECT_EQ(Prefs::getFloat("k"), 3.5f);
    // Three writes under one key, each of another type, leave one row.
    EXPECT_EQ(sql("SELECT count(*) FROM prefs"), std::vector<std::string>{"1"});
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllKeepNothing) {
    Prefs::setInt("a", 1);
    Prefs::setFloat("b", 2);
    Prefs::setString("c", "3");
    Prefs::deleteKey("a");
    Prefs::deleteKey("never-there");
    EXPECT_FALSE(Prefs::hasKey("a"));
    restart();
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_TRUE(Prefs::hasKey("b"));

    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("b"));
    restart();
    EXPECT_FALSE(Prefs::hasKey("b"));
    EXPECT_FALSE(Prefs::hasKey("c"));
    EXPECT_EQ(sql("SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
    Prefs::setInt("after", 1); // the store still works after a wipe
    restart();
    EXPECT_EQ(Prefs::getInt("after"), 1);
}

TEST_F(PrefsTest, EmptyKeysAndTextsAreStoredAndDeleted) {
    Prefs::setString("", "by an empty key");
    Prefs::setString("blank", "");
    restart();
    EXPECT_EQ(Prefs::getString(""), "by an empty key");
    EXPECT_TRUE(Prefs::hasKey("blank"));
    EXPECT_EQ(Prefs::getString("blank", "def"), "");
    Prefs::deleteKey("");
    restart();
    EXPECT_FALSE(Prefs::hasKey(""));
}

TEST_F(PrefsTest, AValueSQLiteRefusesIsReportedNotStoredAsNull) {
    Prefs::setString("keep", "old");
    // The limit belongs to this connection and makes SQLite refuse the 5000 byte text below. The
    // first value is stored before it is lowered, and the reopened connection starts without it.
    sqlite3_limit(eng::Database::shared()->handle(), SQLITE_LIMIT_LENGTH, 1000);
    log.clear();
    Prefs::setString("keep", std::string(5000, 'x'));
    EXPECT_TRUE(logged(eng::LogLevel::Error, "prefs: write of \"keep\" not saved: string or blob too big"));
    restart();
    EXPECT_EQ(Prefs::getString("keep"), "old") << "the stored value is untouched";
    EXPECT_EQ(sql("SELECT count(*) FROM prefs WHERE value IS NULL"), std::vector<std::string>{"0"});
}

TEST_F(PrefsTest, KeysAreDataNotSql) {
    // The quote would end a text literal if the key were pasted into the statement. One row
    // counted afterwards shows that the table still stands.
    const std::string evil = "x'); DROP TABLE prefs; --";
    Prefs::setString(evil, "v");
    restart();
    EXPECT_EQ(Prefs::getString(evil), "v");
    EXPECT_EQ(sql("SELECT count(*) FROM prefs"), std::vector<std::string>{"1"});
}

TEST_F(PrefsTest, FollowsTheDataFolder) {
    Prefs::setInt("where", 1);
    auto other = dir / "other";
    std::filesystem::create_directories(other);
    eng::Paths::setDataDir(other);
    // Changing the folder switches to another database without a restart. Back in the first folder
    // the value is 1, not the 2 written meanwhile.
    EXPECT_FALSE(Prefs::hasKey("where"));
    Prefs::setInt("where", 2);
    eng::Paths::setDataDir(dir);
    EXPECT_EQ(Prefs::getInt("where"), 1);
}

TEST_F(PrefsTest, UsesWalJournal) {
    Prefs::setInt("a", 1);
    // WAL mode is recorded in the database file, so the separate connection behind sql() sees it
    // too.
    EXPECT_EQ(sql("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}
