/*
 * Keeps the object states of levels and rooms as text entries, and passes inventory calls on to
 * the same store. A saver builds one entry key from name, level, scene and index, then stores the
 * key, a "|" and the value under it. The getters go through GetDataByKey, which strips that prefix
 * and answers "-1" when nothing was saved. Numbers, flags and name lists are layered on this one
 * text path, so the typed getters decide what "-1" means to their callers. The inventory calls
 * skip the entry keys and work on GameManager::cur_level.
 */
#include "core/store/SQLManager.h"

#include <sstream>

#include "core/state/GameManager.h"
#include "core/store/GameInfoDataManager.h"
#include "core/store/SQLiteTT.h"
#include "core/store/commaList.h"
#include "engine/base/statics.h"
#include "engine/time/engine.h"

eng::Ref<SQLManager> SQLManager::instance;

ENG_REGISTER(SQLManager);
ENG_ON_RESET([] { SQLManager::instance.reset(); });

namespace {
std::string str(int v) { return std::to_string(v); }

SQLiter::SQLiteTT& store() { return ad_SQL::GetInstance(); }
} // namespace

SQLManager& SQLManager::GetInstance() {
    if (SQLManager* m = instance.get()) return *m;
    auto* o = eng::Engine::current().world().create("SQLManager");
    return *o->addComponent<SQLManager>();
}

// For key "_OverGuiZi", level 2, scene 3 and index 1 the result is "L23_OverGuiZi1". Saved entries
// are found by this exact text, so a changed format no longer finds them.
std::string SQLManager::EntryKey(const std::string& key, int level, int scene, int index) {
    return "L" + str(level) + str(scene) + key + str(index);
}

void SQLManager::SaveDataByKey(const std::string& key, int level, int scene, int index, int value) {
    SaveDataByKey(key, level, scene, index, str(value));
}

// The stored text repeats its own key: saving 1 under "L23_OverGuiZi1" writes "L23_OverGuiZi1|1".
// GetDataByKey relies on that prefix to find where the value starts.
void SQLManager::SaveDataByKey(const std::string& key, int level, int scene, int index, const std::string& value) {
    const std::string entry = EntryKey(key, level, scene, index);
    store().AddData(entry, level, scene, entry + "|" + value);
}

std::string SQLManager::GetDataByKey(const std::string& key, int level, int scene, int index) const {
    const std::string entry = EntryKey(key, level, scene, index);
    const std::string text = store().GetValue(entry);
    // The store's answer for an absent entry. A saved value of "-1" reads back the same, so
    // callers cannot tell the two apart.
    if (text == "-1") return "-1";
    // The value is everything after the key and its "|", so a value holding "|" reads back whole.
    if (text.compare(0, entry.size() + 1, entry + "|") == 0) return text.substr(entry.size() + 1);
    // Reached when the text does not begin with its own key: the value is then whatever follows
    // the first "|", and a text without one counts as absent.
    const auto bar = text.find('|');
    return bar == std::string::npos ? "-1" : text.substr(bar + 1);
}

// Gives -1 for an absent entry and for text that is not wholly an int. "12" gives 12; for "12a"
// stoi stops after 2 of 3 characters, so the result is -1; text without a number, or one beyond
// the int range, throws and ends in -1 too.
int SQLManager::getInt(const std::string& key, int level, int scene, int index) const {
    const std::string v = GetDataByKey(key, level, scene, index);
    try {
        size_t used = 0;
        const int n = std::stoi(v, &used);
        return used == v.size() ? n : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

void SQLManager::SaveOverGuiZi(int level, int scene, int index, int value) {
    SaveDataByKey("_OverGuiZi", level, scene, index, value);
}
int SQLManager::GetOverGuiZi(int level, int scene, int index) const { return getInt("_OverGuiZi", level, scene, index); }

void SQLManager::ChangeGuiZiState(const std::string& guiziName, int level, int scene, bool open) {
    SaveDataByKey("_GuiZiState_" + guiziName, level, scene, 0, open ? 1 : 0);
}
// Has three answers: 1 for open, 0 for closed and -1 for a cabinet never saved, so the result must
// not be tested as a plain bool.
int SQLManager::GetGuiZiState(const std::string& guiziName, int level, int scene) const {
    return getInt("_GuiZiState_" + guiziName, level, scene, 0);
}

// Scene is fixed at 0, so a pick-up is recorded per level, whatever the room. With isGet false
// nothing is written and an earlier mark stays.
void SQLManager::ChangeGetItemState(const std::string& ItemName, int level, bool isGet) {
    if (isGet) SaveDataByKey("_GetItemState_" + ItemName, level, 0, 0, 1);
}
bool SQLManager::GetGetItemState(const std::string& itemName, int level) const {
    return GetDataByKey("_GetItemState_" + itemName, level, 0, 0) == "1";
}

void SQLManager::ChangePutItemState(const std::string& ItemName, int level, int scene, bool isPut) {
    SaveDataByKey("_PutItemState_" + ItemName, level, scene, 0, isPut ? 1 : 0);
}
// An item never saved reads as "-1" and so counts as not put.
bool SQLManager::GetPutItemState(const std::string& ItemName, int level, int scene) const {
    return GetDataByKey("_PutItemState_" + ItemName, level, scene, 0) == "1";
}

void SQLManager::ChangePutItemState_canGet(const std::string& keyName, int level, int scene, const std::string& allItems) {
    SaveDataByKey("PutItemState_canGet_" + keyName, level, scene, 0, allItems);
}
std::string SQLManager::GetPutItemState_canGet(const std::string& keyName, int level, int scene) const {
    return GetDataByKey("PutItemState_canGet_" + keyName, level, scene, 0);
}

void SQLManager::ChangeOPState(const std::string& opName, int level, int scene, bool open) {
    SaveDataByKey("OP" + opName, level, scene, 0, open ? 1 : 0);
}
// Def answers for an operation without an entry; a saved state wins over it, so a stored 0 gives
// false even when Def is true.
bool SQLManager::GetOPState(const std::string& opName, int level, int scene, bool Def) const {
    const std::string v = GetDataByKey("OP" + opName, level, scene, 0);
    if (v == "-1") return Def;
    return v == "1";
}

int SQLManager::GetOverEvent(int level, int scene, int index) const { return getInt("_OverEvent", level, scene, index); }

// Returned raw: "-1" means the list was never saved, "" that it was emptied by removals. The add
// methods below treat the two differently.
std::string SQLManager::GetAllCanOpenName(int level, int scene) const {
    return GetDataByKey("AllCanOpenName", level, scene, 0);
}
std::string SQLManager::GetAllDontCanOpenName(int level, int scene) const {
    return GetDataByKey("AllDontCanOpenName", level, scene, 0);
}
void SQLManager::SetAllCanOpenName(int level, int scene, const std::string& s) {
    SaveDataByKey("AllCanOpenName", level, scene, 0, s);
}
void SQLManager::SetAllDontCanOpenName(int level, int scene, const std::string& s) {
    SaveDataByKey("AllDontCanOpenName", level, scene, 0, s);
}
void SQLManager::SetAllShowOBJName(int level, int scene, const std::string& s) {
    SaveDataByKey("AllShowOBJName", level, scene, 0, s);
}
std::string SQLManager::GetAllShowOBJName(int level, int scene) const {
    return GetDataByKey("AllShowOBJName", level, scene, 0);
}

// This store's lists read an empty text as one empty name: adding to it stores "," + name.
constexpr auto kEmpty = commaList::EmptyText::OneEmptyName;

bool SQLManager::isContainsValue(const std::string& st1, const std::string& key) { return commaList::has(st1, key, kEmpty); }

std::string SQLManager::deleKeyAndRegroup(const std::string& list, const std::string& name) {
    return commaList::without(list, name);
}

// Takes the name off the opposite list first, so a name added through this pair of methods stands
// in at most one of the room's two lists. Scene comes before level here but after it in the
// getters and setters; both are int, so the compiler does not catch a swap.
void SQLManager::addCanOpenName(const std::string& name, int sceneIndex, int levelIndex) {
    if (!GameInfoDataManager::isListName(name)) return;
    deleDontCanOpenName(name, sceneIndex, levelIndex);
    const std::string list = GetAllCanOpenName(levelIndex, sceneIndex);
    // Without a list yet, the name becomes the whole list; joining it to the marker would store
    // "-1," + name and make "-1" an element.
    if (list == "-1") return SetAllCanOpenName(levelIndex, sceneIndex, name);
    // A name already listed is not doubled: "a,b" plus "b" stays "a,b", while "a,b" plus "c"
    // becomes "a,b,c".
    SetAllCanOpenName(levelIndex, sceneIndex, isContainsValue(list, name) ? list : commaList::with(list, name, kEmpty));
}

void SQLManager::addDontCanOpenName(const std::string& name, int sceneIndex, int levelIndex) {
    if (!GameInfoDataManager::isListName(name)) return;
    deleCanOpenName(name, sceneIndex, levelIndex);
    const std::string list = GetAllDontCanOpenName(levelIndex, sceneIndex);
    if (list == "-1") return SetAllDontCanOpenName(levelIndex, sceneIndex, name);
    SetAllDontCanOpenName(levelIndex, sceneIndex, isContainsValue(list, name) ? list : commaList::with(list, name, kEmpty));
}

// Removing the last name stores "" and not "-1", so the list still exists and the next add yields
// "," + name. When the name is not listed nothing is written, which spares a save of the whole
// store.
void SQLManager::deleCanOpenName(const std::string& name, int sceneIndex, int levelIndex) {
    const std::string list = GetAllCanOpenName(levelIndex, sceneIndex);
    if (list == "-1" || !isContainsValue(list, name)) return;
    SetAllCanOpenName(levelIndex, sceneIndex, deleKeyAndRegroup(list, name));
}

void SQLManager::deleDontCanOpenName(const std::string& name, int sceneIndex, int levelIndex) {
    const std::string list = GetAllDontCanOpenName(levelIndex, sceneIndex);
    if (list == "-1" || !isContainsValue(list, name)) return;
    SetAllDontCanOpenName(levelIndex, sceneIndex, deleKeyAndRegroup(list, name));
}

std::vector<std::string> SQLManager::GetInventory() const { return store().GetAllInventory(GameManager::cur_level); }
// The unnamed argument has no effect, and times replaces the uses stored for the item instead of
// adding to them.
void SQLManager::AddItem(const std::string& itemName, int, int times) {
    store().Add_inventoryItem(itemName, GameManager::cur_level, times);
}
bool SQLManager::UseItem(const std::string& itemName) { return store().UseItem(itemName, GameManager::cur_level); }
int SQLManager::GetItemCount(const std::string& itemName) const {
    return store().GetItemCount(itemName, GameManager::cur_level);
}

void SQLManager::DeleAll() { store().DeleteAll(); }
// Clears the entries of all levels, since they share one dictionary, but the inventory of the
// given level alone.
void SQLManager::DeleAllData(int level) { store().DeleteAllTableInfo(level); }
