#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/object/game_object.h"

// The older object-state store: everything as plain preference keys, keyed by level and room.
// Lists are comma-joined texts ("" when empty). A level of 10000 means the current level (the two
// hotspot-list adders take 0 for it instead). Membership tests compare whole list elements.
class GameInfoDataManager : public eng::Component {
public:
    static constexpr int kCurrentLevel = 10000;
    using Value = std::variant<std::monostate, int, std::string>;

    static eng::Ref<GameInfoDataManager> instance;
    // Level to registered key names; kept in memory only.
    std::map<int, std::vector<std::string>> data;

    static GameInfoDataManager& GetInstance();
    void start() override;

    void RegisterDataKey(int level, const std::string& key);

    // Operation open states.
    void addOpName(const std::string& opName, int level);
    std::string GetAllOPName(int level) const;
    void ChangeOPState(const std::string& opName, bool open, int level);
    bool GetOPState(const std::string& opName, bool Def, int level) const;

    // Cabinet states of a room.
    void addGuiziName(const std::string& guiziName, int cru_scene, int level);
    std::string GetAllGuiziName(int level, int cru_scene) const;
    void ChangeGuiZiState(const std::string& guiziName, int cru_scene, bool open, int level);
    bool GetGuiZiState(const std::string& guiziName, int cru_scene, int level) const;

    // Hotspot and shown-object lists of a room (appended without a duplicate test).
    void addDontCanOpenName(const std::string& DontCanOpen, int sceneIndex, int levelIndex);
    std::string GetAllDontCanOpenName(int level, int sceneIndex) const;
    void addCanOpenName(const std::string& DontCanOpen, int sceneIndex, int levelIndex);
    std::string GetAllCanOpenName(int level, int sceneIndex) const;
    void addAllShowOBJName(const std::string& ShowOBJName, int sceneIndex);
    std::string GetAllShowOBJName(int level, int sceneIndex) const;

    // Items put into place.
    void addPutItemName(const std::string& ItemName, int sceneIndex, int level);
    void SetAllPutItemName(const std::string& list, int sceneIndex, int level);
    std::string GetAllPutItemName(int sceneIndex, int level) const;
    void ChangePutItemState(const std::string& ItemName, int sceneIndex, bool isPut, int level);
    bool GetPutItemState(const std::string& ItemName, int sceneIndex, int level) const;
    void ChangePutItemState_canGet(const std::string& index, const std::string& allItems, int sceneIndex, int level);
    std::string GetPutItemState_canGet(const std::string& index, int sceneIndex, int level) const;

    // Items picked up.
    void addGetItemName(const std::string& ItemName, int level);
    void SetAllGetItemName(const std::string& list, int level);
    std::string GetAllGetItemName(int level) const;
    void ChangeGetItemState(const std::string& ItemName, bool isGet, int level);
    bool GetGetItemState(const std::string& ItemName, int level) const;

    // Inventories.
    void saveInventory(const std::string& itemName, int level);
    std::string GetInventory(int level) const;
    bool deleInventory(const std::string& itemName, int level);
    bool useInventory(const std::string& itemName, int level) { return deleInventory(itemName, level); }
    void saveDontDestoryInventory(const std::string& itemName, int level);
    std::string GetDontDestoryInventory(int level) const;
    bool deleDontDestoryInventory(int level, const std::string& itemName);
    std::string GetAllDontDestoryInventory() const;
    bool useDontDestoryInventory(const std::string& itemName);

    // Deletes every key of one level.
    void deleLevelData(int level);

    // Typed preference access: "int" or "string"; any other type reads and writes nothing.
    Value GetDataByKey(const std::string& key, const std::string& type) const;
    void SaveDataByKey(const std::string& key, const Value& info, const std::string& type);

    static std::string GetItemIndex(const std::string& str);
    // The list without the elements equal to seleData.
    static std::string deleData(const std::string& oldData, const std::string& seleData);
    // Whether one element of the comma list equals name.
    static bool listHas(const std::string& list, const std::string& name);
    // False, with a debug message, for a name holding "," (it could never be found or removed).
    static bool isListName(const std::string& name);

private:
    static int resolve(int level);
    static std::string appended(const std::string& list, const std::string& name);
    void addToList(const std::string& listKey, const std::string& name);
};
