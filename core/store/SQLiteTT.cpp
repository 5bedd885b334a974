/*
 * Holds the string dictionary in memory and mirrors it through the save library, while inventories
 * live in files that are read and written directly. order_ keeps the pairs in first-written order
 * and index_ maps a key to its position there, so the two must change together. awake sets the
 * password and loads; after that GetValue is served from memory, and SetValue changes memory and
 * then saves the whole dictionary. The deleting methods remove the saved data and load again to
 * bring memory in line.
 */
#include "core/store/SQLiteTT.h"

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/services/services.h"
#include "engine/time/engine.h"

namespace SQLiter {

eng::Ref<SQLiteTT> SQLiteTT::Instance;

ENG_ON_RESET([] { SQLiteTT::Instance.reset(); });

void SQLiteTT::awake() {
    Instance = this;
    // Must come before the load below, which reads with these settings.
    settings_.password = eng::Services::device().uniqueId();
    initAllOpInfo();
}

void SQLiteTT::start() { gameObject().dontDestroyOnLoad(); }

void SQLiteTT::prepareKey() { eng::SaveLib::prepareKey({eng::Services::device().uniqueId()}); }

void SQLiteTT::initAllOpInfo() {
    index_.clear();
    // Loaded in place, so a reload reuses the entries' memory; absent gives an empty dictionary.
    eng::SaveLib::loadDictInto(SQL_TABLE_NAME, order_, eng::SaveLib::kDefaultFile, settings_);
    // A key saved twice (only damaged data holds one) keeps its first place and its last value.
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        // For keys a, b, a: the first two take places 0 and 1, the third finds a at 0 and puts its
        // value there. kept stays 2, so the final resize drops the leftover pair.
        auto [it, fresh] = index_.try_emplace(order_[i].first, kept);
        if (!fresh) {
            order_[it->second].second = std::move(order_[i].second);
            continue;
        }
        // Closes the gap a dropped duplicate left; the test avoids moving a pair onto itself.
        if (kept != i) order_[kept] = std::move(order_[i]);
        ++kept;
    }
    order_.resize(kept);
}

// A failed save is logged and not reported to the caller: memory keeps the new value, and the next
// write tries the whole dictionary again.
void SQLiteTT::save() {
    if (!eng::SaveLib::saveDict(SQL_TABLE_NAME, order_, eng::SaveLib::kDefaultFile, settings_))
        eng::Log::error("the object-state store could not be saved");
}

void SQLiteTT::AddData(const std::string& name, int, int, const std::string& value) { SetValue(name, value); }

void SQLiteTT::SetValue(const std::string& name, const std::string& value) {
    if (auto it = index_.find(name); it != index_.end()) {
        order_[it->second].second = value;
    } else {
        // The size before the append is the new pair's position, so this must precede
        // emplace_back.
        index_.emplace(name, order_.size());
        order_.emplace_back(name, value);
    }
    save();
}

std::string SQLiteTT::GetValue(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? "-1" : order_[it->second].second;
}

std::string SQLiteTT::inventoryFile(int level) {
    return std::string(SQL_TABLE_NAME_INVENTORY) + "_" + std::to_string(level);
}

std::set<int> SQLiteTT::levelSet() const {
    return eng::SaveLib::loadIntSet(SQL_TABLE_NAME_INVENTORY, {}, eng::SaveLib::kDefaultFile, settings_);
}

void SQLiteTT::Add_inventoryItem(const std::string& itemName, int level, int times) {
    eng::SaveLib::saveInt(itemName, times, inventoryFile(level), settings_);
    std::set<int> levels = levelSet();
    // insert tells whether the level was new, so the set, from which DeleteAll finds the inventory
    // files, is not rewritten for a level it already holds.
    if (levels.insert(level).second)
        eng::SaveLib::saveIntSet(SQL_TABLE_NAME_INVENTORY, levels, eng::SaveLib::kDefaultFile, settings_);
}

// Takes one use and returns whether the item has run out. 3 uses become 2 and give false; 1
// deletes the key and gives true; 0, which is also the count of a missing item, gives true without
// a write.
bool SQLiteTT::UseItem(const std::string& itemName, int level) {
    const std::string file = inventoryFile(level);
    const int count = eng::SaveLib::loadInt(itemName, 0, file, settings_);
    if (count > 1) {
        eng::SaveLib::saveInt(itemName, count - 1, file, settings_);
        return false;
    }
    if (count == 1) {
        eng::SaveLib::deleteKey(itemName, file, settings_);
        return true;
    }
    return count == 0; // negative counts never run out
}

int SQLiteTT::GetItemCount(const std::string& itemName, int level) const {
    return eng::SaveLib::loadInt(itemName, 0, inventoryFile(level), settings_);
}

std::vector<std::string> SQLiteTT::GetAllInventory(int level) const {
    // Items whose counts cannot be read (a file from another device) are not the player's.
    const std::string file = inventoryFile(level);
    std::vector<std::string> items;
    for (auto& key : eng::SaveLib::getKeys(file))
        if (eng::SaveLib::keyExists(key, file, settings_)) items.push_back(std::move(key));
    return items;
}

void SQLiteTT::DeleteAll() {
    eng::SaveLib::deleteKey(SQL_TABLE_NAME, eng::SaveLib::kDefaultFile, settings_);
    // Must run before the set is emptied, because the set is the record of which levels have a
    // file.
    for (int level : levelSet()) eng::SaveLib::deleteFile(inventoryFile(level), settings_);
    eng::SaveLib::saveIntSet(SQL_TABLE_NAME_INVENTORY, {}, eng::SaveLib::kDefaultFile, settings_);
    // Empties order_ and index_ as well; otherwise the next write would save the deleted entries
    // again.
    initAllOpInfo();
}

void SQLiteTT::DeleteAllTableInfo(int level) {
    eng::SaveLib::deleteKey(SQL_TABLE_NAME, eng::SaveLib::kDefaultFile, settings_);
    eng::SaveLib::deleteFile(inventoryFile(level), settings_);
    std::set<int> levels = levelSet();
    if (levels.erase(level) > 0)
        eng::SaveLib::saveIntSet(SQL_TABLE_NAME_INVENTORY, levels, eng::SaveLib::kDefaultFile, settings_);
    initAllOpInfo();
}

} // namespace SQLiter

SQLiter::SQLiteTT& ad_SQL::GetInstance() {
    if (SQLiter::SQLiteTT* s = SQLiter::SQLiteTT::Instance.get()) return *s;
    auto* o = eng::Engine::current().world().create("SQL");
    auto* store = o->addComponent<SQLiter::SQLiteTT>();
    // Kept from the start: a scene change requested before its first frame must not drop it.
    o->dontDestroyOnLoad();
    return *store;
}
