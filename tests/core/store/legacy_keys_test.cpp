/*
 * Checks the level state that GameInfoDataManager keeps in Prefs: the exact spelling of its keys,
 * the comma-joined name lists and the wipe of a level. A Change call writes a flag under a key
 * built from level, room and name, and also adds the name to a list key for its family.
 * deleLevelData must remove both kinds, so the tests write through the store and then look for
 * leftovers directly in Prefs. GameManager::cur_level is shared static state, and tests that
 * depend on the current level set it before using the store.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/store/GameInfoDataManager.h"
#include "core/state/GameManager.h"
#include "engine/storage/prefs.h"

using eng::Prefs;

TEST(LegacyKeys, PutStateOfTheCurrentLevelIsWrittenListedAndClearedWithItsLevel) {
    GameHarness game;
    GameManager::cur_level = 1;
    auto& store = GameInfoDataManager::GetInstance();
    // kCurrentLevel stands for GameManager::cur_level, set to 1 above, so the flag's key starts
    // with L1 and goes on with room 3. The list key has the opposite order, room then level:
    // AllPutItemName31.
    store.ChangePutItemState("钥匙", 3, true, GameInfoDataManager::kCurrentLevel);
    EXPECT_EQ(Prefs::getInt("L1PutItemState_3钥匙"), 1);
    EXPECT_EQ(store.GetAllPutItemName(3, 1), "钥匙");
    EXPECT_TRUE(store.GetPutItemState("钥匙", 3, 1));
    store.ChangeOPState("box", true, 1);
    store.ChangeGuiZiState("柜子", 2, true, 1);
    store.ChangeGetItemState("信封", true, 1);

    store.deleLevelData(1);
    // Four families, each with its flag and its list. The OP and GetItem families have no room, so
    // their list keys end in the level alone.
    for (const char* key : {"L1PutItemState_3钥匙", "AllPutItemName31", "L1OPbox", "allOPState1", "L12柜子", "GuiziState21",
                            "L1GetItemState_信封", "AllGetItemName1"})
        EXPECT_FALSE(Prefs::hasKey(key)) << key;
    EXPECT_FALSE(store.GetPutItemState("钥匙", 3, 1));

    // 10000 clears the current level too.
    store.ChangePutItemState("钥匙", 3, true, 1);
    store.saveInventory("信封", 1);
    // Written straight to Prefs to show that the wipe also takes the level's passed mark, along
    // with its inventory.
    Prefs::setInt("isPassLevel1", 1);
    store.deleLevelData(GameInfoDataManager::kCurrentLevel);
    for (const char* key : {"L1PutItemState_3钥匙", "AllPutItemName31", "Inventory1", "isPassLevel1"})
        EXPECT_FALSE(Prefs::hasKey(key)) << key;
}

// A name inside another listed name is its own element: listed, read and cleared on its own.
TEST(LegacyKeys, ANameInsideAnotherIsNotTakenForIt) {
    GameHarness game;
    GameManager::cur_level = 1;
    auto& store = GameInfoDataManager::GetInstance();
    // The longer name goes in first: a plain text search would find 钥匙 inside 钥匙2 and take the
    // shorter name as already listed.
    store.ChangePutItemState("钥匙2", 1, true, 1);
    EXPECT_FALSE(store.GetPutItemState("钥匙", 1, 1));
    store.ChangePutItemState("钥匙", 1, true, 1);
    EXPECT_EQ(store.GetAllPutItemName(1, 1), "钥匙2,钥匙") << "kept as a comma-joined list";
    // A name is listed even when its state is false, so box2 still appears in the list below.
    store.ChangeOPState("box2", false, 1);
    store.ChangeOPState("box", true, 1);
    EXPECT_EQ(store.GetAllOPName(1), "box2,box");

    store.deleLevelData(1);
    EXPECT_FALSE(Prefs::hasKey("L1PutItemState_1钥匙")) << "not left behind by the clear";
    EXPECT_FALSE(Prefs::hasKey("L1OPbox"));
}

// Room 5 is the last room the wipe goes through: its keys go with rooms 1 to 4.
TEST(LegacyKeys, TheLevelWipeClearsRoomFiveToo) {
    GameHarness game;
    GameManager::cur_level = 1;
    auto& store = GameInfoDataManager::GetInstance();
    for (int room : {4, 5}) {
        store.ChangePutItemState("钥匙", room, true, 1);
        store.ChangeGuiZiState("柜子", room, true, 1);
        store.addCanOpenName("6", room, 1);
        store.addDontCanOpenName("7", room, 1);
        // No level is passed here, so the key is built from the current level: room 5 gives
        // AllShowOBJName51.
        store.addAllShowOBJName("画", room);
    }
    // Confirms that the entries exist before the wipe; otherwise the false results afterwards
    // would prove nothing.
    ASSERT_TRUE(store.GetPutItemState("钥匙", 5, 1));
    ASSERT_TRUE(store.GetGuiZiState("柜子", 5, 1));

    store.deleLevelData(1);
    for (const std::string room : {"4", "5"})
        for (const std::string& key : {"L1PutItemState_" + room + "钥匙", "AllPutItemName" + room + "1",
                                       "L1" + room + "柜子", "GuiziState" + room + "1", "AllCanOpenName" + room + "1",
                                       "AllDontCanOpenName" + room + "1", "AllShowOBJName" + room + "1"})
            EXPECT_FALSE(Prefs::hasKey(key)) << key;
    EXPECT_FALSE(store.GetPutItemState("钥匙", 5, 1));
    EXPECT_FALSE(store.GetGuiZiState("柜子", 5, 1));
}

TEST(LegacyKeys, KeptInventoriesDefaultsAndTypedAccess) {
    GameHarness game;
    auto& store = GameInfoDataManager::GetInstance();
    EXPECT_EQ(store.GetAllDontDestoryInventory(), "");
    store.saveDontDestoryInventory("钥匙", 1);
    store.saveDontDestoryInventory("信封", 1);
    EXPECT_EQ(store.GetAllDontDestoryInventory(), "钥匙,信封");
    // 钥 is only the start of a listed name, so nothing is used and the list stays whole. The full
    // name on the next line is found and taken out.
    EXPECT_FALSE(store.useDontDestoryInventory("钥"));
    EXPECT_TRUE(store.useDontDestoryInventory("钥匙"));
    EXPECT_EQ(store.GetDontDestoryInventory(1), "信封");

    // An operation with no entry gives back the default the caller passed.
    EXPECT_TRUE(store.GetOPState("never", true, 1));
    EXPECT_FALSE(store.GetOPState("never", false, 1));

    // The type text decides what happens: "int" and "string" are stored and read, while "float"
    // writes nothing and reads as monostate.
    store.SaveDataByKey("n", 7, "int");
    store.SaveDataByKey("s", std::string("x"), "string");
    store.SaveDataByKey("other", 1, "float");
    EXPECT_EQ(std::get<int>(store.GetDataByKey("n", "int")), 7);
    EXPECT_EQ(std::get<std::string>(store.GetDataByKey("s", "string")), "x");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(store.GetDataByKey("n", "float")));
    EXPECT_FALSE(Prefs::hasKey("other"));
    // With underscores the part between the first two is returned; a name without underscores
    // comes back whole.
    EXPECT_EQ(GameInfoDataManager::GetItemIndex("a_12_b"), "12");
    EXPECT_EQ(GameInfoDataManager::GetItemIndex("plain"), "plain");
}

TEST(LegacyKeys, ANameHoldingACommaIsRefusedFromTheLists) {
    GameHarness game;
    game.allowContentWarnings(); // names no list can keep, on purpose
    GameManager::cur_level = 1;
    auto& store = GameInfoDataManager::GetInstance();
    // A valid name goes in first, to show that the refused "x,y" leaves the existing list as it
    // was.
    store.ChangeOPState("box", true, 1);
    store.ChangeOPState("x,y", true, 1);
    store.addGetItemName("信,封", 1);
    store.addDontCanOpenName("btn_1,btn_2", 2, 1);
    EXPECT_EQ(store.GetAllOPName(1), "box");
    EXPECT_EQ(store.GetAllGetItemName(1), "");
    EXPECT_EQ(store.GetAllDontCanOpenName(1, 2), "");
    // One warning for each refused call: x,y, then 信,封, then btn_1,btn_2.
    EXPECT_EQ(game.contentWarnings().size(), 3u);
    EXPECT_TRUE(game.log().contains("designer data: name \"x,y\" holds \",\""));
}
