#pragma once
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/storage/save_lib.h"

namespace SQLiter {

// The object-state store: one string dictionary saved whole, encrypted, after every write, and one
// inventory file per level (item name to uses left).
class SQLiteTT : public eng::Component {
public:
    static eng::Ref<SQLiteTT> Instance;
    static constexpr const char* SQL_TABLE_NAME = "OPINFO";
    static constexpr const char* SQL_TABLE_NAME_INVENTORY = "infos_inventory";
    bool DebugMode = false;

    void AddData(const std::string& name, int level, int scene, const std::string& value);
    void SetValue(const std::string& name, const std::string& value);
    // The stored text, or "-1" when absent.
    std::string GetValue(const std::string& name) const;
    void initAllOpInfo();
    size_t entryCount() const { return order_.size(); }
    // The entry key first written i-th, or "" past the end.
    std::string keyAt(size_t i) const { return i < order_.size() ? order_[i].first : std::string(); }

    // Inventory of `level`.
    void Add_inventoryItem(const std::string& itemName, int level, int times);
    bool UseItem(const std::string& itemName, int level);
    int GetItemCount(const std::string& itemName, int level) const;
    std::vector<std::string> GetAllInventory(int level) const;
    // Deletes the dictionary, every inventory file of the level set, and empties the set.
    void DeleteAll();
    // Deletes the dictionary and one level's inventory file.
    void DeleteAllTableInfo(int level);

    void DeleteInfo() {}
    void SQLiteClose() {}
    void ExecuteNonQuery() {}

    void awake() override;
    void start() override;

    // Starts deriving the store's key (from the device id) in the background at start-up, so the
    // store's first read does not spend the derivation on the first frame.
    static void prepareKey();

private:
    static std::string inventoryFile(int level);
    void save();
    std::set<int> levelSet() const;

    eng::SaveLib::Settings settings_;
    std::vector<std::pair<std::string, std::string>> order_; // AllOpInfo, in insertion order
    std::unordered_map<std::string, size_t> index_;
};

} // namespace SQLiter

// Creates and holds the single store.
class ad_SQL {
public:
    static SQLiter::SQLiteTT& GetInstance();
};
