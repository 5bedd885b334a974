/*
 * Stores per-level progress in the preferences: operations, cabinets, hotspots, put and picked-up
 * items, and inventories. Most kinds keep a comma-separated list of names under a key built from a
 * prefix, the scene and the level, and some add one integer per name for its state. The lists are
 * what later lets deleLevelData find the per-name keys, so a state must not be written without
 * listing its name. Levels pass through resolve, which turns kCurrentLevel into the level being
 * played. Changing how a key is put together cuts off progress saved under the old form.
 */
#include "core/store/GameInfoDataManager.h"

#include "core/state/GameManager.h"
#include "core/store/commaList.h"
#include "engine/base/content_warnings.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"

using eng::Prefs;

eng::Ref<GameInfoDataManager> GameInfoDataManager::instance;

ENG_REGISTER(GameInfoDataManager);
ENG_ON_RESET([] { GameInfoDataManager::instance.reset(); });

namespace {

std::string str(int v) { return std::to_string(v); }

// This store's lists read an empty text as no names.
constexpr auto kEmpty = commaList::EmptyText::NoNames;

std::vector<std::string> split(const std::string& s) { return commaList::split(s, kEmpty); }

std::string list(const std::string& key) { return Prefs::getString(key, ""); }

} // namespace

// Creates the object on first use and sets the reference at once, so a second call in the same
// frame gets the same component.
GameInfoDataManager& GameInfoDataManager::GetInstance() {
    if (auto* m = instance.get()) return *m;
    auto* o = eng::Engine::current().world().create("GameInfoDataManager");
    auto* m = o->addComponent<GameInfoDataManager>();
    instance = m;
    return *m;
}

void GameInfoDataManager::start() { gameObject().dontDestroyOnLoad(); }

// Resolve once and pass the result on when several keys must agree, as ChangeOPState and
// ChangePutItemState do.
int GameInfoDataManager::resolve(int level) { return level == kCurrentLevel ? GameManager::cur_level : level; }

bool GameInfoDataManager::listHas(const std::string& text, const std::string& name) {
    return commaList::has(text, name, kEmpty);
}

// The comma is the separator, so a name such as "a,b" would be read back as the two names "a" and
// "b". It is refused with a warning instead.
bool GameInfoDataManager::isListName(const std::string& name) {
    if (name.find(',') == std::string::npos) return true;
    eng::ContentWarnings::warn("designer data", "",
                               "name \"" + name + "\" holds \",\" and cannot be kept in a list; refused");
    return false;
}

// Returns the new text and stores nothing. A refused name gives back the text unchanged, so a
// caller that writes the result leaves the list as it was.
std::string GameInfoDataManager::appended(const std::string& text, const std::string& name) {
    if (!isListName(name)) return text;
    return commaList::with(text, name, kEmpty);
}

// Writes only when the name isn't listed yet, so repeated state changes don't grow the list.
void GameInfoDataManager::addToList(const std::string& listKey, const std::string& name) {
    const std::string old = list(listKey);
    if (!listHas(old, name)) Prefs::setString(listKey, appended(old, name));
}

// Works on the text alone; the inventory removers compare the result with the old text to learn
// whether anything was removed.
std::string GameInfoDataManager::deleData(const std::string& oldData, const std::string& seleData) {
    return commaList::without(oldData, seleData);
}

// Returns the part between the first and second underscore. For "item_12_x" the underscores are at
// 4 and 7, so it takes 2 characters from 5 and gives "12". "item_12" also gives "12", and a text
// without an underscore comes back whole.
std::string GameInfoDataManager::GetItemIndex(const std::string& s) {
    const auto first = s.find('_');
    if (first == std::string::npos) return s;
    const auto second = s.find('_', first + 1);
    return s.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// Adds to the data member only; nothing is written to the preferences here.
void GameInfoDataManager::RegisterDataKey(int level, const std::string& key) { data[resolve(level)].push_back(key); }

// ---- operation open states -------------------------------------------------------------------

void GameInfoDataManager::addOpName(const std::string& opName, int level) {
    addToList("allOPState" + str(resolve(level)), opName);
}
std::string GameInfoDataManager::GetAllOPName(int level) const { return list("allOPState" + str(resolve(level))); }

void GameInfoDataManager::ChangeOPState(const std::string& opName, bool open, int level) {
    const int l = resolve(level);
    // The level is already resolved, so the list entry and the state below land under the same
    // level. Opening "door" in level 2 lists it in "allOPState2" and sets "L2OPdoor" to 1.
    addOpName(opName, l);
    Prefs::setInt("L" + str(l) + "OP" + opName, open ? 1 : 0);
}

bool GameInfoDataManager::GetOPState(const std::string& opName, bool Def, int level) const {
    // ChangeOPState stores only 0 or 1, so 3 can stand for "never saved" and let the caller's
    // default through. A saved 0 therefore gives false even when Def is true.
    const int v = Prefs::getInt("L" + str(resolve(level)) + "OP" + opName, 3);
    if (v == 3) return Def;
    return v == 1;
}

// ---- cabinets --------------------------------------------------------------------------------

void GameInfoDataManager::addGuiziName(const std::string& guiziName, int cru_scene, int level) {
    addToList("GuiziState" + str(cru_scene) + str(resolve(level)), guiziName);
}
// Takes the level first and the scene second, while the key has the scene first. GetAllPutItemName
// takes them the other way round, and since both are ints a swapped call still compiles.
std::string GameInfoDataManager::GetAllGuiziName(int level, int cru_scene) const {
    return list("GuiziState" + str(cru_scene) + str(resolve(level)));
}

void GameInfoDataManager::ChangeGuiZiState(const std::string& guiziName, int cru_scene, bool open, int level) {
    addGuiziName(guiziName, cru_scene, kCurrentLevel);
    Prefs::setInt("L" + str(resolve(level)) + str(cru_scene) + guiziName, open ? 1 : 0);
}

bool GameInfoDataManager::GetGuiZiState(const std::string& guiziName, int cru_scene, int level) const {
    const int l = resolve(level);
    // The list decides first: a cabinet whose name isn't listed for this scene and level counts as
    // closed, whatever its own key holds.
    if (!listHas(GetAllGuiziName(l, cru_scene), guiziName)) return false;
    return Prefs::getInt("L" + str(l) + str(cru_scene) + guiziName, 0) == 1;
}

// ---- hotspot and shown-object lists ----------------------------------------------------------

void GameInfoDataManager::addDontCanOpenName(const std::string& name, int sceneIndex, int levelIndex) {
    // Here 0 stands for the current level, unlike the functions that go through resolve.
    // addCanOpenName follows the same rule.
    const std::string key =
        "AllDontCanOpenName" + str(sceneIndex) + str(levelIndex == 0 ? GameManager::cur_level : levelIndex);
    Prefs::setString(key, appended(list(key), name));
}
std::string GameInfoDataManager::GetAllDontCanOpenName(int level, int sceneIndex) const {
    return list("AllDontCanOpenName" + str(sceneIndex) + str(resolve(level)));
}

void GameInfoDataManager::addCanOpenName(const std::string& name, int sceneIndex, int levelIndex) {
    const std::string key = "AllCanOpenName" + str(sceneIndex) + str(levelIndex == 0 ? GameManager::cur_level : levelIndex);
    Prefs::setString(key, appended(list(key), name));
}
std::string GameInfoDataManager::GetAllCanOpenName(int level, int sceneIndex) const {
    return list("AllCanOpenName" + str(sceneIndex) + str(resolve(level)));
}

// Has no level parameter: the entry goes to the level being played, though the getter can read any
// level.
void GameInfoDataManager::addAllShowOBJName(const std::string& name, int sceneIndex) {
    const std::string key = "AllShowOBJName" + str(sceneIndex) + str(GameManager::cur_level);
    Prefs::setString(key, appended(list(key), name));
}
std::string GameInfoDataManager::GetAllShowOBJName(int level, int sceneIndex) const {
    return list("AllShowOBJName" + str(sceneIndex) + str(resolve(level)));
}

// ---- put items -------------------------------------------------------------------------------

void GameInfoDataManager::addPutItemName(const std::string& ItemName, int sceneIndex, int level) {
    addToList("AllPutItemName" + str(sceneIndex) + str(resolve(level)), ItemName);
}
// Replaces the whole list with a text that is already joined, so isListName isn't applied to it.
void GameInfoDataManager::SetAllPutItemName(const std::string& text, int sceneIndex, int level) {
    Prefs::setString("AllPutItemName" + str(sceneIndex) + str(resolve(level)), text);
}
std::string GameInfoDataManager::GetAllPutItemName(int sceneIndex, int level) const {
    return list("AllPutItemName" + str(sceneIndex) + str(resolve(level)));
}

void GameInfoDataManager::ChangePutItemState(const std::string& ItemName, int sceneIndex, bool isPut, int level) {
    // Resolved once so that list and state share a level. For "key" in scene 3 of level 2 the
    // state goes to "L2PutItemState_3key", the form GetPutItemState and deleLevelData build again.
    const int l = resolve(level);
    addPutItemName(ItemName, sceneIndex, l);
    Prefs::setInt("L" + str(l) + "PutItemState_" + str(sceneIndex) + ItemName, isPut ? 1 : 0);
}

bool GameInfoDataManager::GetPutItemState(const std::string& ItemName, int sceneIndex, int level) const {
    const int l = resolve(level);
    if (!listHas(GetAllPutItemName(sceneIndex, l), ItemName)) return false;
    return Prefs::getInt("L" + str(l) + "PutItemState_" + str(sceneIndex) + ItemName, 0) == 1;
}

void GameInfoDataManager::ChangePutItemState_canGet(const std::string& index, const std::string& allItems, int sceneIndex,
                                                    int level) {
    // The value is a whole text, overwritten on each call, and index is part of the key. Index "4"
    // in scene 3 of level 2 gives "L2PutItemState_canGet_43"; the getter must build the same key.
    const std::string key = "L" + str(resolve(level)) + "PutItemState_canGet_" + index + str(sceneIndex);
    eng::Log::debug(key);
    Prefs::setString(key, allItems);
}

std::string GameInfoDataManager::GetPutItemState_canGet(const std::string& index, int sceneIndex, int level) const {
    const std::string key = "L" + str(resolve(level)) + "PutItemState_canGet_" + index + str(sceneIndex);
    eng::Log::debug(key);
    return list(key);
}

// ---- picked-up items -------------------------------------------------------------------------

void GameInfoDataManager::addGetItemName(const std::string& ItemName, int level) {
    addToList("AllGetItemName" + str(resolve(level)), ItemName);
}
void GameInfoDataManager::SetAllGetItemName(const std::string& text, int level) {
    Prefs::setString("AllGetItemName" + str(resolve(level)), text);
}
std::string GameInfoDataManager::GetAllGetItemName(int level) const { return list("AllGetItemName" + str(resolve(level))); }

void GameInfoDataManager::ChangeGetItemState(const std::string& ItemName, bool isGet, int level) {
    addGetItemName(ItemName, kCurrentLevel);
    if (isGet) Prefs::setInt("L" + str(resolve(level)) + "GetItemState_" + ItemName, 1);
}

bool GameInfoDataManager::GetGetItemState(const std::string& ItemName, int level) const {
    if (!listHas(GetAllGetItemName(kCurrentLevel), ItemName)) return false;
    return Prefs::getInt("L" + str(resolve(level)) + "GetItemState_" + ItemName, 0) == 1;
}

// ---- inventories -----------------------------------------------------------------------------

void GameInfoDataManager::saveInventory(const std::string& itemName, int level) {
    const std::string key = "Inventory" + str(resolve(level));
    // Appends without asking listHas first, unlike addToList.
    Prefs::setString(key, appended(list(key), itemName));
}
std::string GameInfoDataManager::GetInventory(int level) const { return list("Inventory" + str(resolve(level))); }

bool GameInfoDataManager::deleInventory(const std::string& itemName, int level) {
    const std::string key = "Inventory" + str(resolve(level));
    const std::string old = list(key);
    const std::string now = deleData(old, itemName);
    // An unchanged text means the item wasn't there: nothing is written and the caller gets false.
    if (now == old) return false;
    Prefs::setString(key, now);
    return true;
}

// A list apart from "Inventory", still stored per level. GetAllDontDestoryInventory and
// useDontDestoryInventory treat the lists of all levels as one.
void GameInfoDataManager::saveDontDestoryInventory(const std::string& itemName, int level) {
    const std::string key = "DontDestoryInventory" + str(resolve(level));
    Prefs::setString(key, appended(list(key), itemName));
}
std::string GameInfoDataManager::GetDontDestoryInventory(int level) const {
    return list("DontDestoryInventory" + str(resolve(level)));
}

bool GameInfoDataManager::deleDontDestoryInventory(int level, const std::string& itemName) {
    const std::string key = "DontDestoryInventory" + str(resolve(level));
    const std::string old = list(key);
    const std::string now = deleData(old, itemName);
    if (now == old) return false;
    Prefs::setString(key, now);
    return true;
}

std::string GameInfoDataManager::GetAllDontDestoryInventory() const {
    std::string out;
    for (int i = 1; i <= GameManager::Max_level; ++i) {
        const std::string one = GetDontDestoryInventory(i);
        // Empty levels are skipped so that no stray comma, and with it an empty name, gets in:
        // "a,b", "" and "c" become "a,b,c".
        if (!one.empty()) out = out.empty() ? one : out + "," + one; // whole lists, joined
    }
    return out;
}

// Searches from level 1 upwards and stops at the first level that held the item, so one use
// doesn't touch the lists of later levels. False means no level had it.
bool GameInfoDataManager::useDontDestoryInventory(const std::string& itemName) {
    for (int i = 1; i <= GameManager::Max_level; ++i)
        if (deleDontDestoryInventory(i, itemName)) return true;
    return false;
}

// ---- clearing one level ----------------------------------------------------------------------

void GameInfoDataManager::deleLevelData(int level) {
    // Must come first, since every key below is built from the real level number.
    level = resolve(level);
    const std::string L = "L" + str(level);
    // These keys have no list of names to go by, so the fixed range 1 to 21 is tried.
    for (int i = 1; i <= 21; ++i) Prefs::deleteKey(L + "_GetItem" + str(i));
    Prefs::deleteKey("isPassLevel" + str(level));
    Prefs::deleteKey("Inventory" + str(level));
    Prefs::deleteKey("DontDestoryInventory" + str(level));
    // Covers scenes 1 to 5; keys of a scene with a higher number would stay.
    for (int s = 1; s <= 5; ++s) {
        const std::string S = str(s);
        for (int i = 1; i <= 21; ++i) {
            Prefs::deleteKey(L + "_OverGuiZi" + S + str(i));
            Prefs::deleteKey(L + "_GuiZiOpen" + S + str(i));
            Prefs::deleteKey(L + "_OverEvent" + S + str(i));
        }
        Prefs::deleteKey("AllCanOpenName" + S + str(level));
        const std::string guizi = "GuiziState" + S + str(level);
        // The list is the only record of which cabinets have a key, so it is read before it is
        // deleted. With "GuiziState32" holding "box,door", level 2 and scene 3 lose "L23box" and
        // "L23door", then the list. Put items, picked-up items and operations follow the same
        // order.
        for (const auto& name : split(list(guizi))) Prefs::deleteKey(L + S + name);
        Prefs::deleteKey(guizi);
        Prefs::deleteKey("AllDontCanOpenName" + S + str(level));
        Prefs::deleteKey("AllShowOBJName" + S + str(level));
        const std::string put = "AllPutItemName" + S + str(level);
        for (const auto& name : split(list(put))) Prefs::deleteKey(L + "PutItemState_" + S + name);
        Prefs::deleteKey(put);
    }
    const std::string got = "AllGetItemName" + str(level);
    eng::Log::debug(list(got));
    for (const auto& name : split(list(got))) Prefs::deleteKey(L + "GetItemState_" + name);
    Prefs::deleteKey(got);
    const std::string ops = "allOPState" + str(level);
    for (const auto& name : split(list(ops))) Prefs::deleteKey(L + "OP" + name);
    Prefs::deleteKey(ops);
}

// ---- typed access ----------------------------------------------------------------------------

GameInfoDataManager::Value GameInfoDataManager::GetDataByKey(const std::string& key, const std::string& type) const {
    if (type == "int") return Prefs::getInt(key, 0);
    if (type == "string") return Prefs::getString(key, "");
    return {};
}

// Writes only when the value really holds the named type. A mismatch, such as a string saved as
// "int", stores nothing and falls through to the log line; an unknown type returns without
// logging.
void GameInfoDataManager::SaveDataByKey(const std::string& key, const Value& info, const std::string& type) {
    if (type == "int") {
        if (auto* v = std::get_if<int>(&info)) return Prefs::setInt(key, *v);
    } else if (type == "string") {
        if (auto* v = std::get_if<std::string>(&info)) return Prefs::setString(key, *v);
    } else {
        return;
    }
    eng::Log::debug("SaveDataByKey: the value of \"" + key + "\" is not of type " + type);
}
