/*
 * Exercises the store behind SQLManager, from single keys up to restarts, damaged saves and an old
 * database. The facade builds a key from level, scene, family, name and index, and SQLiteTT holds
 * the text "key|value" under it in one dictionary for all levels, saved as OPINFO. Item counts are
 * kept apart, in one save file per level, and are tied to the device id. Tests write and read
 * through the facade, look at raw entries with stored(), and restart or reload the game when a
 * value has to come from disk.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "tests/support/game_harness.h"
#include "core/state/GameManager.h"
#include "core/tutorial/GuideManager.h"
#include "core/store/SQLManager.h"
#include "core/store/SQLiteTT.h"
#include "engine/services/device_service.h"
#include "engine/storage/save_lib.h"

namespace {
// Asks for the facade on each use because every scene has its own; a reference kept across a scene
// load would belong to the old scene.
SQLManager& sql() { return SQLManager::GetInstance(); }
// Returns the whole stored text, key and bar included, or "-1" when the key has no entry.
std::string stored(const std::string& key) { return SQLiter::SQLiteTT::Instance->GetValue(key); }
} // namespace

TEST(ObjectStore, EveryFamilyBuildsItsKeyAndStoredText) {
    GameHarness game;
    struct Case {
        std::function<void()> write;
        const char* key;
        const char* text;
    };
    // Level and scene digits follow the L with nothing between them: level 1, scene 3, index 12
    // gives L13_OverGuiZi12, and level 11, scene 2 gives L112k0. Families that take no index end
    // in 0, and GetItemState, which takes no scene, uses scene 0. These keys are what existing
    // saves hold, so a changed spelling would lose their entries.
    const Case cases[] = {
        {[] { sql().SaveOverGuiZi(1, 3, 12, 1); }, "L13_OverGuiZi12", "L13_OverGuiZi12|1"},
        {[] { sql().ChangeGuiZiState("柜子", 1, 2, true); }, "L12_GuiZiState_柜子0", "L12_GuiZiState_柜子0|1"},
        {[] { sql().ChangeGetItemState("钥匙", 1, true); }, "L10_GetItemState_钥匙0", "L10_GetItemState_钥匙0|1"},
        {[] { sql().ChangePutItemState("钥匙", 1, 4, false); }, "L14_PutItemState_钥匙0", "L14_PutItemState_钥匙0|0"},
        {[] { sql().ChangePutItemState_canGet("slot", 1, 5, "a,b"); }, "L15PutItemState_canGet_slot0",
         "L15PutItemState_canGet_slot0|a,b"},
        {[] { sql().ChangeOPState("door", 1, 6, true); }, "L16OPdoor0", "L16OPdoor0|1"},
        {[] { sql().SetAllCanOpenName(1, 7, "btn_1"); }, "L17AllCanOpenName0", "L17AllCanOpenName0|btn_1"},
        {[] { sql().SetAllDontCanOpenName(1, 7, "btn_2"); }, "L17AllDontCanOpenName0", "L17AllDontCanOpenName0|btn_2"},
        {[] { sql().SetAllShowOBJName(1, 8, "x"); }, "L18AllShowOBJName0", "L18AllShowOBJName0|x"},
        {[] { sql().SaveDataByKey("pickUpCoin_", 1, 1, 3, 1); }, "L11pickUpCoin_3", "L11pickUpCoin_3|1"},
        {[] { sql().SaveDataByKey("k", 11, 2, 0, "a|b"); }, "L112k0", "L112k0|a|b"},
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_EQ(stored(c.key), c.text) << c.key;
    }
    // The reads come after all the writes, so a family that overwrote another's key would be
    // noticed here.
    EXPECT_EQ(sql().GetOverGuiZi(1, 3, 12), 1);
    EXPECT_EQ(sql().GetGuiZiState("柜子", 1, 2), 1);
    EXPECT_TRUE(sql().GetGetItemState("钥匙", 1));
    EXPECT_FALSE(sql().GetPutItemState("钥匙", 1, 4));
    EXPECT_EQ(sql().GetPutItemState_canGet("slot", 1, 5), "a,b");
    EXPECT_TRUE(sql().GetOPState("door", 1, 6, false));
    EXPECT_EQ(sql().GetDataByKey("k", 11, 2, 0), "a|b") << "a value holding | reads back whole";
}

TEST(ObjectStore, AbsentEntriesAndDefaults) {
    GameHarness game;
    // An absent entry reads as -1 for numbers and as the text "-1" for strings; only GetOPState
    // takes its fallback from the caller.
    EXPECT_EQ(sql().GetOverGuiZi(1, 3, 12), -1);
    EXPECT_EQ(sql().GetGuiZiState("x", 1, 1), -1);
    EXPECT_EQ(sql().GetOverEvent(1, 1, 1), -1);
    EXPECT_EQ(sql().GetPutItemState_canGet("k", 1, 1), "-1");
    EXPECT_EQ(sql().GetAllCanOpenName(1, 1), "-1");
    EXPECT_TRUE(sql().GetOPState("op", 1, 1, true));
    // A stored false must win over a default of true.
    sql().ChangeOPState("op", 1, 1, false);
    EXPECT_FALSE(sql().GetOPState("op", 1, 1, true));
    // A stored 0 has to stay distinct from the -1 of an absent entry.
    sql().SaveOverGuiZi(1, 3, 12, 0);
    EXPECT_EQ(sql().GetOverGuiZi(1, 3, 12), 0);
    sql().ChangeGetItemState("a", 1, false);
    EXPECT_FALSE(sql().GetGetItemState("a", 1)) << "not picked up writes nothing";
    EXPECT_EQ(stored("L10_GetItemState_a0"), "-1");
    // The general call builds L11_OverGuiZi1, the same key GetOverGuiZi(1, 1, 1) reads, and so
    // plants a value that is not a number.
    sql().SaveDataByKey("_OverGuiZi", 1, 1, 1, "x1");
    EXPECT_EQ(sql().GetOverGuiZi(1, 1, 1), -1) << "a damaged number reads as absent";
}

TEST(ObjectStore, HotspotListsMoveNamesBetweenShowAndHide) {
    GameHarness game;
    // The add and delete calls take scene before level, while the GetAll calls take level before
    // scene: (2, 1) here and (1, 2) below mean the same place.
    sql().addDontCanOpenName("a", 2, 1);
    sql().addDontCanOpenName("b", 2, 1);
    EXPECT_EQ(sql().GetAllDontCanOpenName(1, 2), "a,b");
    sql().addDontCanOpenName("b", 2, 1);
    EXPECT_EQ(sql().GetAllDontCanOpenName(1, 2), "a,b");
    // Adding a name to one list takes it out of the other, so b moves across and a stays.
    sql().addCanOpenName("b", 2, 1);
    EXPECT_EQ(sql().GetAllDontCanOpenName(1, 2), "a");
    EXPECT_EQ(sql().GetAllCanOpenName(1, 2), "b");
    sql().deleCanOpenName("b", 2, 1);
    EXPECT_EQ(sql().GetAllCanOpenName(1, 2), "") << "an emptied list is empty text, not absent";
    sql().addCanOpenName("c", 2, 1);
    // The emptied list counts as holding one empty name, so c is joined after a comma.
    EXPECT_EQ(sql().GetAllCanOpenName(1, 2), ",c");
    EXPECT_TRUE(SQLManager::isContainsValue("btn_1,btn_12", "btn_12"));
    EXPECT_FALSE(SQLManager::isContainsValue("btn_12", "btn_1"));
}

TEST(ObjectStore, InventoriesPerLevelWithUseCounts) {
    GameHarness game;
    // The count is the number of uses left. UseItem returns true when the item is used up: 3 to 2
    // and 2 to 1 give false, 1 to 0 gives true and drops the item from the inventory.
    sql().AddItem("钥匙", 1, 3);
    // A count of -1 never runs down, so using the item leaves it at -1.
    sql().AddItem("放大镜", 1, -1);
    EXPECT_EQ(sql().GetInventory(), (std::vector<std::string>{"钥匙", "放大镜"}));
    EXPECT_FALSE(sql().UseItem("钥匙"));
    EXPECT_FALSE(sql().UseItem("钥匙"));
    EXPECT_TRUE(sql().UseItem("钥匙"));
    EXPECT_EQ(sql().GetItemCount("钥匙"), 0);
    EXPECT_TRUE(sql().UseItem("钥匙")) << "absent counts as used up";
    EXPECT_FALSE(sql().UseItem("放大镜"));
    EXPECT_EQ(sql().GetItemCount("放大镜"), -1);
    EXPECT_EQ(sql().GetInventory(), (std::vector<std::string>{"放大镜"}));
    // This set records which levels have an inventory file; it is read with the device id it was
    // saved under.
    EXPECT_EQ(eng::SaveLib::loadIntSet("infos_inventory", {}, eng::SaveLib::kDefaultFile, {game.device().uniqueId()}),
              (std::set<int>{1}));
    GameManager::cur_level = 2;
    EXPECT_TRUE(sql().GetInventory().empty()) << "another level has its own file";
}

TEST(ObjectStore, ValuesSurviveARestartAndAWipeLeavesNothing) {
    GameHarness game;
    GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting wipes nothing
    sql().SaveOverGuiZi(1, 1, 5, 1);
    sql().AddItem("钥匙", 1, 2);
    // After the restart the values can only come from disk.
    game.restartGame();
    EXPECT_EQ(sql().GetOverGuiZi(1, 1, 5), 1);
    EXPECT_EQ(sql().GetItemCount("钥匙"), 2);
    sql().DeleAll();
    EXPECT_EQ(sql().GetOverGuiZi(1, 1, 5), -1);
    EXPECT_TRUE(sql().GetInventory().empty());
    // The second restart shows that the wipe itself was saved, and not just made in memory.
    game.restartGame();
    EXPECT_EQ(sql().GetOverGuiZi(1, 1, 5), -1);
    EXPECT_TRUE(sql().GetInventory().empty());
    EXPECT_FALSE(eng::SaveLib::fileExists("infos_inventory_1"));
}

TEST(ObjectStore, OneStoreForTheRunAndOneFacadePerScene) {
    GameHarness game;
    sql().SaveOverGuiZi(1, 1, 2, 1);
    eng::GameObject* store = game.find("SQL");
    ASSERT_NE(store, nullptr);
    eng::GameObject* homeFacade = game.find("SQLManager");
    ASSERT_NE(homeFacade, nullptr);
    game.enterLevel(1);
    EXPECT_EQ(game.find("SQL"), store) << "kept across scene loads";
    EXPECT_EQ(sql().GetOverGuiZi(1, 1, 2), 1);
    EXPECT_NE(game.find("SQLManager"), nullptr);
    // After the scene load homeFacade serves only as an address to compare; the object it pointed
    // to belonged to the home scene.
    EXPECT_NE(&sql().gameObject(), homeFacade) << "each scene gets its own facade";
}

TEST(ObjectStore, OneLevelWipeDropsEveryEntryAndThatLevelsInventory) {
    GameHarness game;
    const eng::SaveLib::Settings mine{game.device().uniqueId()};
    // An entry of level 2, although level 1 is wiped below: it must go as well.
    sql().SaveOverGuiZi(2, 1, 1, 1);
    sql().AddItem("钥匙", 1, 2);
    GameManager::cur_level = 2;
    sql().AddItem("绳子", 2, 1);
    // The argument limits only the inventory part: level 1 loses its items and leaves the set of
    // levels, while level 2 keeps 绳子.
    sql().DeleAllData(1);
    EXPECT_EQ(sql().GetOverGuiZi(2, 1, 1), -1) << "all levels share the dictionary";
    EXPECT_EQ(sql().GetInventory(), (std::vector<std::string>{"绳子"}));
    EXPECT_EQ(eng::SaveLib::loadIntSet("infos_inventory", {}, eng::SaveLib::kDefaultFile, mine), (std::set<int>{2}));
    GameManager::cur_level = 1;
    EXPECT_TRUE(sql().GetInventory().empty());
}

TEST(ObjectStore, AnInventoryFromAnotherDeviceReadsAsEmpty) {
    GameHarness game;
    // Writes a level-1 inventory under a foreign device id, in the file the game itself would use.
    eng::SaveLib::saveInt("钥匙", 2, "infos_inventory_1", {"another device"});
    EXPECT_TRUE(sql().GetInventory().empty());
    EXPECT_EQ(sql().GetItemCount("钥匙"), 0);
    EXPECT_TRUE(sql().UseItem("钥匙"));
    // Adding an item starts a fresh inventory for this device; the foreign 钥匙 must not come back
    // with it.
    sql().AddItem("绳子", 1, 1);
    EXPECT_EQ(sql().GetInventory(), (std::vector<std::string>{"绳子"}));
}

TEST(ObjectStore, ATamperedSaveIsReportedAndTheGameStillStarts) {
    GameHarness game;
    GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting wipes nothing
    sql().SaveOverGuiZi(1, 1, 5, 1);
    // The home scene is loaded by hand further down, so the database can be altered before the
    // store reads it. The save library is closed first, to let go of the file.
    game.restart();
    eng::SaveLib::close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((game.dataDir() / "game.db").c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // Flip one byte in the middle of every stored value.
    const char* sqlText = "UPDATE save_values SET value = substr(value, 1, 20) || "
                          "CASE WHEN substr(value, 21, 1) = x'00' THEN x'01' ELSE x'00' END || substr(value, 22) "
                          "WHERE key = 'OPINFO'";
    // Positions count from 1, so byte 21 becomes 00, or 01 where it was 00 already: it changes
    // whatever it held, and the length stays the same.
    const int rc = sqlite3_exec(db, sqlText, nullptr, nullptr, &err);
    // The message and the connection are released before the result is checked, because a failing
    // ASSERT leaves the test at once.
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
    game.loadScene("home");
    EXPECT_EQ(sql().GetOverGuiZi(1, 1, 5), -1);
    EXPECT_TRUE(game.log().contains("OPINFO"));
    sql().SaveOverGuiZi(1, 1, 6, 1);
    EXPECT_EQ(sql().GetOverGuiZi(1, 1, 6), 1) << "the store goes on working";
}

TEST(ObjectStore, ADatabaseSavedByTheFirstVersionLoadsAndGoesOnSaving) {
    // A data folder (database and device id) written by the first release of the store: 22 entries
    // of every family and a level-1 inventory.
    std::string tmpl = (std::filesystem::temp_directory_path() / "old-store-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so the path is taken from tmpl only
    // afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    // The device id has to come along with the database: an inventory saved under another id reads
    // as empty.
    for (const char* name : {"game.db", "device_id"})
        std::filesystem::copy_file(std::filesystem::path(GAME_TEST_FIXTURES) / "store/v1" / name, dir / name);
    eng::testing::HarnessOptions options;
    options.dataDir = dir;
    {
        // The inner block ends the game before its folder is removed.
        GameHarness game(options);
        auto expectOldEntries = [] {
            // Guards the lookup of position 21 below. A failing ASSERT leaves only this lambda,
            // not the whole test.
            ASSERT_EQ(SQLiter::SQLiteTT::Instance->entryCount(), 22u);
            EXPECT_EQ(SQLiter::SQLiteTT::Instance->keyAt(0), "L11_OverGuiZi0");
            // The operation name ends in str8 and the index 0 follows it directly, hence str80.
            EXPECT_EQ(SQLiter::SQLiteTT::Instance->keyAt(21), "L11OPop_long_operation_name_for_str80");
            EXPECT_EQ(sql().GetOverGuiZi(1, 2, 1), 1);
            EXPECT_EQ(sql().GetOverGuiZi(1, 3, 14), 0);
            EXPECT_EQ(sql().GetGuiZiState("抽屉", 1, 2), 1);
            EXPECT_TRUE(sql().GetGetItemState("钥匙", 1));
            EXPECT_EQ(sql().GetPutItemState_canGet("门锁", 1, 3), "齿轮,钥匙|备用");
            EXPECT_EQ(sql().GetAllCanOpenName(1, 1), "");
            EXPECT_EQ(sql().GetDataByKey("_OverEvent", 1, 2, 7), std::string(40, 'x'));
            EXPECT_TRUE(sql().GetOPState("op_long_operation_name_for_str8", 1, 1, false));
            GameManager::cur_level = 1;
            EXPECT_EQ(sql().GetInventory(), (std::vector<std::string>{"放大镜", "绳子"}));
            EXPECT_EQ(sql().GetItemCount("放大镜"), 3);
            EXPECT_EQ(sql().GetItemCount("绳子"), -1);
        };
        expectOldEntries();
        EXPECT_EQ(sql().GetOverGuiZi(1, 1, 0), 0);
        // Overwrites the entry at position 0. The second round of checks expects 22 entries still,
        // with this key in its old place.
        sql().SaveOverGuiZi(1, 1, 0, 1);
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting wipes nothing
        game.restartGame();
        expectOldEntries();
        EXPECT_EQ(sql().GetOverGuiZi(1, 1, 0), 1);
        EXPECT_FALSE(game.log().contains("OPINFO")) << "nothing reported or kept aside";
    }
    // The error code overload keeps a failed cleanup from throwing.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(ObjectStore, AReloadKeepsARepeatedKeyOnceAtItsFirstPlaceWithItsLastValue) {
    GameHarness game;
    const eng::SaveLib::Settings mine{game.device().uniqueId()};
    sql().SaveOverGuiZi(1, 1, 1, 1);
    // Written behind the store's back and after the entry above, so it replaces that entry on
    // disk. Read in order, a ends as 3 and b as 5, while the order of first appearance gives a, b,
    // c.
    eng::SaveLib::saveDict("OPINFO", {{"a", "a|1"}, {"b", "b|2"}, {"a", "a|3"}, {"c", "c|4"}, {"b", "b|5"}},
                           eng::SaveLib::kDefaultFile, mine);
    auto& store = *SQLiter::SQLiteTT::Instance;
    // Loading again must neither add the three entries a second time nor change their order.
    for (int reload = 0; reload < 2; ++reload) { // the second one into the entries of the first
        store.initAllOpInfo();
        ASSERT_EQ(store.entryCount(), 3u);
        EXPECT_EQ((std::vector<std::string>{store.keyAt(0), store.keyAt(1), store.keyAt(2)}),
                  (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(stored("a"), "a|3");
        EXPECT_EQ(stored("b"), "b|5");
        EXPECT_EQ(stored("c"), "c|4");
        EXPECT_EQ(sql().GetOverGuiZi(1, 1, 1), -1);
    }
}

TEST(ObjectStore, ANameHoldingACommaIsRefusedFromEveryList) {
    GameHarness game;
    game.allowContentWarnings(); // names no list can keep, on purpose
    sql().addDontCanOpenName("a", 2, 1);
    sql().addDontCanOpenName("b,c", 2, 1);
    sql().addCanOpenName("d,e", 2, 1);
    EXPECT_EQ(sql().GetAllDontCanOpenName(1, 2), "a");
    // The refused name was the first for this list, so the list stays absent and reads "-1", not
    // empty text.
    EXPECT_EQ(sql().GetAllCanOpenName(1, 2), "-1");
    EXPECT_EQ(game.contentWarnings(),
              (std::vector<std::string>{"designer data: name \"b,c\" holds \",\" and cannot be kept in a list; refused",
                                        "designer data: name \"d,e\" holds \",\" and cannot be kept in a list; refused"}));
}
