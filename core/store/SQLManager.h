/*
 * Gives game code typed calls for saving and reading state by level and room, without knowing how
 * entries are stored. The component holds no data of its own: the calls end in the store that
 * ad_SQL provides, so replacing the component loses nothing. Code reaches it through GetInstance,
 * which creates one on demand.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/object/game_object.h"

// The facade of the object-state store: builds the entry keys ("L" + level + scene + name + index)
// and reads the stored texts (key + "|" + value; absent entries read "-1"). One per scene.
class SQLManager : public eng::Component {
public:
    static eng::Ref<SQLManager> instance;
    static SQLManager& GetInstance();

    static std::string EntryKey(const std::string& key, int level, int scene, int index);
    void SaveDataByKey(const std::string& key, int level, int scene, int index, int value);
    void SaveDataByKey(const std::string& key, int level, int scene, int index, const std::string& value);
    // The common read path: the typed getters interpret the text it returns, with "-1" for an
    // absent entry.
    std::string GetDataByKey(const std::string& key, int level, int scene, int index) const;

    void SaveOverGuiZi(int level, int scene, int index, int value);
    int GetOverGuiZi(int level, int scene, int index) const;
    void ChangeGuiZiState(const std::string& guiziName, int level, int scene, bool open);
    // An int rather than a bool, so that -1 can tell a cabinet never saved from a closed one, 0.
    int GetGuiZiState(const std::string& guiziName, int level, int scene) const;
    void ChangeGetItemState(const std::string& ItemName, int level, bool isGet);
    bool GetGetItemState(const std::string& itemName, int level) const;
    void ChangePutItemState(const std::string& ItemName, int level, int scene, bool isPut);
    bool GetPutItemState(const std::string& ItemName, int level, int scene) const;
    void ChangePutItemState_canGet(const std::string& keyName, int level, int scene, const std::string& allItems);
    std::string GetPutItemState_canGet(const std::string& keyName, int level, int scene) const;
    void ChangeOPState(const std::string& opName, int level, int scene, bool open);
    // Def is the answer for an operation that has no saved state.
    bool GetOPState(const std::string& opName, int level, int scene, bool Def) const;
    int GetOverEvent(int level, int scene, int index) const;

    // Hotspot lists of a room (the list operations take the room before the level).
    void addCanOpenName(const std::string& DontCanOpen, int sceneIndex, int levelIndex);
    // Also removes the name from the openable list. A name holding "," is refused.
    void addDontCanOpenName(const std::string& DontCanOpen, int sceneIndex, int levelIndex);
    void deleCanOpenName(const std::string& index, int sceneIndex, int levelIndex);
    void deleDontCanOpenName(const std::string& index, int sceneIndex, int levelIndex);
    std::string GetAllCanOpenName(int level, int scene) const;
    std::string GetAllDontCanOpenName(int level, int scene) const;
    // Replaces the whole list without checking it against the other one; the add methods do that.
    void SetAllCanOpenName(int level, int scene, const std::string& str);
    void SetAllDontCanOpenName(int level, int scene, const std::string& str);
    void SetAllShowOBJName(int level, int scene, const std::string& str);
    std::string GetAllShowOBJName(int level, int scene) const;
    static bool isContainsValue(const std::string& st1, const std::string& key);
    static std::string deleKeyAndRegroup(const std::string& list, const std::string& name);

    // The inventory of the current level.
    std::vector<std::string> GetInventory() const;
    // Uses the current level whatever level is passed, and overwrites the item's count with times.
    void AddItem(const std::string& itemName, int level, int times);
    // True when the item has no uses left after the call, false while some remain.
    bool UseItem(const std::string& itemName);
    int GetItemCount(const std::string& itemName) const;

    void DeleAll();
    void DeleAllData(int level);

    // The last component to awake is the one GetInstance returns.
    void awake() override { instance = this; }

private:
    // Gives -1 for an absent entry and for a text that is not entirely a number.
    int getInt(const std::string& key, int level, int scene, int index) const;
};
