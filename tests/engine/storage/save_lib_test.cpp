/*
 * Checks the encrypted save store: dictionaries, integer sets and integers kept under a file name
 * and a key. Values are saved, the store is reopened with restart() or close(), and they are
 * loaded again with the fixture's password or another one. Where the stored bytes matter, the
 * tests read or change the rows through sql(). A value that cannot be read gives the default, and
 * its bytes are copied to save_quarantine, so the tests check both the answer and that table.
 */
#include "tests/engine/storage/storage_fixture.h"

using eng::LogLevel;
using eng::SaveLib;

namespace {
// Names a group of rows in the shared database, not a file on disk.
const char* kFile = "infos_inventory_1";

// Keys out of alphabetical order catch a store that sorts them, since dictionaries compare entry
// by entry in order. The other entries cover an empty value, non-ASCII text, and bytes with a NUL
// that are not valid UTF-8.
SaveLib::Dict sampleDict() {
    return {{"zeta", "1"}, {"alpha", "钥匙"}, {"mid", ""}, {"钥匙", "found"}, {"bin", std::string("\0\xfe", 2)}};
}
} // namespace

class SaveLibTest : public StorageTest {
protected:
    // Counts the copies kept aside for one key. The names are pasted into the statement, so they
    // must not hold a single quote.
    int quarantined(const std::string& file, const std::string& key) {
        return std::stoi(sql("SELECT count(*) FROM save_quarantine WHERE file = '" + file + "' AND key = '" + key + "'")[0]);
    }
};

TEST_F(SaveLibTest, ValuesSurviveAReopenInDefaultAndNamedFiles) {
    for (const char* file : {SaveLib::kDefaultFile, kFile}) {
        EXPECT_TRUE(SaveLib::saveDict("dict", sampleDict(), file));
        EXPECT_TRUE(SaveLib::saveIntSet("set", {5, -3, 100000, 0}, file));
        EXPECT_TRUE(SaveLib::saveInt("int", -42, file));
    }
    // An empty collection is still a saved value: the loads below pass non-empty defaults and must
    // not get them back.
    EXPECT_TRUE(SaveLib::saveDict("empty", {}));
    EXPECT_TRUE(SaveLib::saveIntSet("emptySet", {}));
    restart();
    for (const char* file : {SaveLib::kDefaultFile, kFile}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(SaveLib::loadDict("dict", {}, file), sampleDict());
        EXPECT_EQ(SaveLib::loadIntSet("set", {}, file), (std::set<int>{-3, 0, 5, 100000}));
        EXPECT_EQ(SaveLib::loadInt("int", 0, file), -42);
        EXPECT_TRUE(SaveLib::keyExists("dict", file));
        EXPECT_TRUE(SaveLib::fileExists(file));
    }
    EXPECT_TRUE(SaveLib::keyExists("empty"));
    EXPECT_TRUE(SaveLib::loadDict("empty", {{"d", "d"}}).empty());
    EXPECT_TRUE(SaveLib::loadIntSet("emptySet", {1}).empty());
    // Files are namespaces: the same key elsewhere is another value.
    SaveLib::saveInt("int", 9, kFile);
    EXPECT_EQ(SaveLib::loadInt("int"), -42);
}

TEST_F(SaveLibTest, AbsentOrOtherTypeGivesTheDefault) {
    EXPECT_EQ(SaveLib::loadInt("nothing", 17), 17);
    EXPECT_EQ(SaveLib::loadDict("nothing", {{"a", "b"}}), (SaveLib::Dict{{"a", "b"}}));
    EXPECT_EQ(SaveLib::loadIntSet("nothing", {4}), std::set<int>{4});
    EXPECT_FALSE(SaveLib::keyExists("nothing"));
    EXPECT_FALSE(SaveLib::fileExists("never"));

    SaveLib::saveInt("n", 3);
    // The key exists but holds an integer, so the dictionary load gives its default and logs a
    // warning.
    EXPECT_EQ(SaveLib::loadDict("n", {{"x", "y"}}), (SaveLib::Dict{{"x", "y"}}));
    EXPECT_EQ(SaveLib::loadIntSet("n", {8}), std::set<int>{8});
    EXPECT_TRUE(logged(LogLevel::Warning, "holds another type (wanted dict)"));
    SaveLib::saveDict("n", {{"k", "v"}}); // another type replaces it
    EXPECT_EQ(SaveLib::loadInt("n", -1), -1);
    EXPECT_EQ(SaveLib::loadDict("n"), (SaveLib::Dict{{"k", "v"}}));
    // A value of another type is intact, so neither reading nor replacing it puts a copy in
    // quarantine.
    EXPECT_EQ(sql("SELECT count(*) FROM save_quarantine")[0], "0");
}

TEST_F(SaveLibTest, LoadingIntoADictionaryReplacesItsEntriesOrEmptiesIt) {
    SaveLib::saveDict("d", sampleDict(), kFile);
    SaveLib::saveInt("n", 3, kFile);
    // Six entries against the five of sampleDict(), so one left over from before would show in the
    // comparison.
    SaveLib::Dict out{{"old", "1"}, {"older", "2"}, {"oldest", "3"}, {"a", "b"}, {"c", "d"}, {"e", "f"}};
    EXPECT_TRUE(SaveLib::loadDictInto("d", out, kFile));
    EXPECT_EQ(out, sampleDict());
    EXPECT_TRUE(SaveLib::loadDictInto("d", out, kFile)); // again, into the same entries
    EXPECT_EQ(out, sampleDict());
    // This form takes no default: on an absent key or another type it returns false and empties
    // the dictionary, so old entries cannot pass for loaded ones.
    EXPECT_FALSE(SaveLib::loadDictInto("absent", out, kFile));
    EXPECT_TRUE(out.empty());
    out = sampleDict();
    EXPECT_FALSE(SaveLib::loadDictInto("n", out, kFile));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(logged(LogLevel::Warning, "holds another type (wanted dict)"));
    EXPECT_EQ(sql("SELECT count(*) FROM save_quarantine")[0], "0");
}

TEST_F(SaveLibTest, KeysKeepTheirFirstSavedOrder) {
    SaveLib::saveInt("c", 1, kFile);
    SaveLib::saveInt("a", 1, kFile);
    SaveLib::saveDict("线索", {}, kFile);
    SaveLib::saveInt("b", 1, kFile);
    SaveLib::saveInt("a", 2, kFile); // re-saved: keeps its place
    SaveLib::saveInt("other", 1);
    restart();
    // The order is that of the first save, not of the name or the latest write. "other" is missing
    // because it went to the default file.
    EXPECT_EQ(SaveLib::getKeys(kFile), (std::vector<std::string>{"c", "a", "线索", "b"}));
    SaveLib::deleteKey("c", kFile);
    SaveLib::saveInt("c", 3, kFile); // deleted then saved: goes last
    EXPECT_EQ(SaveLib::getKeys(kFile), (std::vector<std::string>{"a", "线索", "b", "c"}));
    EXPECT_EQ(SaveLib::getKeys(), std::vector<std::string>{"other"});
    EXPECT_TRUE(SaveLib::getKeys("never").empty());
}

TEST_F(SaveLibTest, DeleteKeyAndFile) {
    SaveLib::saveInt("a", 1, kFile);
    SaveLib::saveInt("b", 2, kFile);
    SaveLib::saveInt("a", 5);
    EXPECT_TRUE(SaveLib::deleteKey("a", kFile));
    // Deleting something that is not there counts as success, for keys and for whole files.
    EXPECT_TRUE(SaveLib::deleteKey("never", kFile));
    EXPECT_FALSE(SaveLib::keyExists("a", kFile));
    EXPECT_EQ(SaveLib::loadInt("b", 0, kFile), 2);

    EXPECT_TRUE(SaveLib::deleteFile(kFile));
    restart();
    EXPECT_FALSE(SaveLib::fileExists(kFile));
    EXPECT_FALSE(SaveLib::keyExists("b", kFile));
    EXPECT_EQ(SaveLib::loadInt("a"), 5); // other files untouched
    EXPECT_TRUE(SaveLib::deleteFile("never"));
}

TEST_F(SaveLibTest, ValuesAreEncryptedAndBoundToTheirKey) {
    SaveLib::saveDict("secret", {{"clue", "the butler did it"}}, kFile);
    SaveLib::saveInt("a", 111, kFile);
    SaveLib::saveInt("b", 222, kFile);
    // Neither a word of the saved text nor the password may be found in the stored columns, and
    // the password must stay out of the log.
    EXPECT_EQ(sql("SELECT count(*) FROM save_values WHERE instr(value, 'butler') > 0")[0], "0");
    EXPECT_EQ(sql("SELECT count(*) FROM meta WHERE instr(value, 'device-1234') > 0")[0], "0");
    EXPECT_FALSE(anyLogContains("device-1234"));

    // Swapping two stored values is detected rather than read.
    sql("UPDATE save_values SET value = (SELECT value FROM save_values WHERE file = '" + std::string(kFile) +
        "' AND key = 'a') WHERE file = '" + kFile + "' AND key = 'b'");
    // Row "b" now holds bytes that are valid for "a". They do not read under the key "b", so the
    // default comes back, while "a" itself still loads.
    EXPECT_EQ(SaveLib::loadInt("b", -1, kFile), -1);
    EXPECT_EQ(SaveLib::loadInt("a", -1, kFile), 111);
}

TEST_F(SaveLibTest, TamperedByteIsReportedReadAsAbsentAndKeptAside) {
    SaveLib::saveDict("inv", sampleDict(), kFile);
    // Closed before the row is changed from outside, so the load below has to open the database
    // again.
    SaveLib::close();
    std::string before = sql("SELECT hex(value) FROM save_values WHERE key = 'inv'")[0];
    // Flip one byte in the middle of the stored value.
    std::string tampered = before;
    // Two hex digits make a byte, so digit 40 is the high half of byte 20. It becomes 1 if it was
    // 0 and 0 otherwise, which changes it whatever the encrypted bytes happen to be.
    tampered[40] = tampered[40] == '0' ? '1' : '0';
    sql("UPDATE save_values SET value = X'" + tampered + "' WHERE key = 'inv'");
    ASSERT_NE(tampered, before);
    ASSERT_EQ(tampered.size(), before.size());

    EXPECT_EQ(SaveLib::loadDict("inv", {{"def", "ault"}}, kFile), (SaveLib::Dict{{"def", "ault"}}));
    EXPECT_FALSE(SaveLib::keyExists("inv", kFile));
    EXPECT_TRUE(logged(LogLevel::Warning, "\"inv\" in file \"infos_inventory_1\""));
    EXPECT_FALSE(anyLogContains("device-1234"));
    EXPECT_EQ(quarantined(kFile, "inv"), 1); // read twice, kept once
    // The copy holds the bytes as they were found, damage included.
    EXPECT_EQ(sql("SELECT hex(value) FROM save_quarantine WHERE key = 'inv'")[0], tampered);

    // A new save may now replace the live row; the kept bytes stay.
    EXPECT_TRUE(SaveLib::saveDict("inv", {{"new", "1"}}, kFile));
    EXPECT_EQ(SaveLib::loadDict("inv", {}, kFile), (SaveLib::Dict{{"new", "1"}}));
    EXPECT_EQ(sql("SELECT hex(value) FROM save_quarantine WHERE key = 'inv'")[0], tampered);
}

TEST_F(SaveLibTest, WrongPasswordReadsAsAbsentAndNothingIsLost) {
    SaveLib::saveInt("coins", 500, kFile);
    SaveLib::saveInt("gems", 7, kFile);
    const SaveLib::Settings other{"another-device"};
    // A wrong password looks like damage to the caller: the default is returned and a warning
    // names the key, but the live row stays for the right password.
    EXPECT_EQ(SaveLib::loadInt("coins", -1, kFile, other), -1);
    EXPECT_FALSE(SaveLib::keyExists("coins", kFile, other));
    EXPECT_TRUE(logged(LogLevel::Warning, "\"coins\""));
    EXPECT_FALSE(anyLogContains("another-device"));
    EXPECT_EQ(SaveLib::loadInt("coins", -1, kFile), 500); // the right password still reads it

    // Overwriting or deleting under the wrong password keeps the old bytes first.
    SaveLib::saveInt("gems", 1, kFile, other);
    EXPECT_EQ(quarantined(kFile, "gems"), 1);
    SaveLib::deleteFile(kFile, other);
    EXPECT_EQ(quarantined(kFile, "coins"), 1);
    // One copy each of "coins" and "gems". The save above rewrote "gems" under the other password,
    // so deleting the file with that password finds it readable and adds no second copy.
    EXPECT_EQ(sql("SELECT count(*) FROM save_quarantine")[0], "2");
}

TEST_F(SaveLibTest, NoPasswordRefusesToSave) {
    SaveLib::setDefaults({});
    // Without a password the save fails with an error in the log rather than storing the value
    // unencrypted, and the load gives its default.
    EXPECT_FALSE(SaveLib::saveInt("a", 1));
    EXPECT_EQ(SaveLib::loadInt("a", 3), 3);
    EXPECT_TRUE(logged(LogLevel::Error, "no password"));
}

TEST_F(SaveLibTest, SaltIsMadeOnceAndSharedWithPrefs) {
    SaveLib::saveInt("a", 1);
    eng::Prefs::setInt("p", 2);
    std::string salt = sql("SELECT hex(value) FROM meta WHERE name = 'save_salt'")[0];
    restart();
    EXPECT_EQ(SaveLib::loadInt("a"), 1);
    EXPECT_EQ(sql("SELECT hex(value) FROM meta WHERE name = 'save_salt'")[0], salt);
    // 32 hex digits are 16 bytes of salt.
    EXPECT_EQ(salt.size(), 32u);
    // The preference is found in the same database file as the salt.
    EXPECT_EQ(sql("SELECT value FROM prefs WHERE key = 'p'")[0], "2");
}
