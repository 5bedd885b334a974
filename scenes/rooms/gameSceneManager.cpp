/*
 * Runs a level's scene: awake publishes the instance and opens the saved room, start refills the
 * item bar and reopens the saved view, and onDestroy tells GameManager and removes the resource
 * pool. In between it is a front for the rest of the game, passing panels to PanelManager and
 * items to the HUD through GameSeams. `itemList` is its own record of items gained and used, and
 * `seleOBJ` is the selection that lookItem shows and useItem clears.
 */
#include "scenes/rooms/gameSceneManager.h"

#include <algorithm>

#include "core/state/GameManager.h"
#include "core/seams/GameSeams.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "core/audio/audioManager.h"
#include "core/panels/resoursesPool.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/scene/resources.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "engine/time/routine.h"
#include "scenes/hud/uiManager.h"

eng::Ref<gameSceneManager> gameSceneManager::instance;

ENG_REGISTER(gameSceneManager);
// The static reference would otherwise carry over a reset and name an object of the earlier run.
ENG_ON_RESET([] { gameSceneManager::instance.reset(); });

namespace {
constexpr int kFirstRoom = 1; // where a level starts: the saved room's default

// Built on each call, so it follows the current level: level 3 gives "game3/scene/".
std::string viewFolder() { return "game" + std::to_string(GameManager::cur_level) + "/scene/"; }

void playSound(const std::string& path) { audioManager::PlayEffect(path); }

class MusicStarter : public eng::Component {
public:
    eng::Routine playAfterASecond() {
        co_await eng::WaitSeconds{1.0};
        // Fetched after the wait, because the audio manager may have changed or gone during that
        // second.
        if (auto* audio = audioManager::GetInstance()) audio->PlayMainMuisc("music/mainMusic");
    }
};
} // namespace

void gameSceneManager::reflect(eng::Reflect<gameSceneManager>& r) {
    r.message("onMagnifierClick", &gameSceneManager::onMagnifierClick);
    r.message("lookItem", &gameSceneManager::lookItem);
}

void gameSceneManager::awake() {
    instance = this;
    auto& gm = GameManager::GetInstance();
    if (GameManager::cur_level != 122) {
        // Kept for start, which reopens this view once the room is open.
        nowTX = gm.GetCurSceneTX();
        showPanel(resumeRoom(), true, true);
        gm.loadOver();
    }
    const int talk = eng::Prefs::getInt("deadToLiveTalkId", 0);
    // 0 means no talk is pending. The key is deleted after use, so the talk is not repeated at the
    // next load.
    if (talk != 0) {
        GameManager::GetInstance().showTalk(talk, nullptr, "Canvas_ui/Root");
        eng::Prefs::deleteKey("deadToLiveTalkId");
    }
}

// A view opened before this first frame may have refilled the bar already (the quay's fishing
// controls do when they find it empty); an item the bar holds is not added twice.
bool gameSceneManager::barHolds(const std::string& name) {
    const uiManager* hud = uiManager::instance.get();
    return hud && std::find(hud->itemListName.begin(), hud->itemListName.end(), name) != hud->itemListName.end();
}

void gameSceneManager::start() {
    for (const auto& name : SQLManager::GetInstance().GetInventory())
        if (!name.empty() && !barHolds(name)) GameSeams::hudInitAddItem(name);
    eng::Log::debug(nowTX);
    // A name with "scene" in it, such as "scene2", is a room, and awake has dealt with the room
    // already.
    if (nowTX.empty() || nowTX.find("scene") != std::string::npos) return;
    if (!levelHasView(nowTX)) {
        eng::Log::warning("level " + std::to_string(GameManager::cur_level) + ": the saved view \"" + nowTX +
                          "\" is not in the level's content; staying in the room");
        return;
    }
    // Event views are requested without hiding the panel before them and with aotodestory set;
    // other views use the opposite flags.
    if (nowTX.find("Event") != std::string::npos) {
        showPanel(nowTX, false, true);
    } else {
        showPanel(nowTX, true, false);
    }
}

// Tests the same folder and name that showPanel loads from, so a name that passes here can be
// handed to it.
bool gameSceneManager::levelHasView(const std::string& name) { return eng::Resources::exists(viewFolder() + name, ".json"); }

// The saved room, or the level's first room when the level's content has no room of that number.
std::string gameSceneManager::resumeRoom() {
    auto& gm = GameManager::GetInstance();
    const int saved = gm.GetCurScene();
    // A saved 4 gives "scene4"; if the level has no such view, the result is "scene1".
    const std::string room = "scene" + std::to_string(saved);
    if (levelHasView(room)) return room;
    const std::string first = "scene" + std::to_string(kFirstRoom);
    eng::Log::warning("level " + std::to_string(GameManager::cur_level) + ": the saved room " + std::to_string(saved) +
                      " (\"curScene_" + std::to_string(gm.GetCurLevel()) + "\") is not in the level's content; opening " +
                      first);
    return first;
}

void gameSceneManager::onDestroy() {
    GameManager::GetInstance().levelGameScene();
    if (auto* pool = resoursesPool::instance.get()) eng::Engine::current().world().destroy(&pool->gameObject());
}

eng::GameObject* gameSceneManager::showPanel(const std::string& panelName, bool heidLastPanel, bool aotodestory) {
    return PanelManager::GetInstance().Load(viewFolder(), panelName, heidLastPanel, aotodestory);
}

void gameSceneManager::lastPanel(bool showInit, bool dele) { PanelManager::GetInstance().lastPanel(showInit, dele); }
void gameSceneManager::heidPanel(bool dele) { PanelManager::GetInstance().heidPanel(dele); }

void gameSceneManager::getItem(eng::GameObject* item, const std::string& itemName, bool dontDestoryItemByLoad,
                               int useTimes) {
    // Without a HUD the item is not queued for later; the call just logs and returns.
    if (!GameSeams::hudExists()) {
        eng::Log::debug("请初始化uiManager！");
        return;
    }
    GameSeams::hudGetItem(item, itemName, dontDestoryItemByLoad, useTimes);
}

void gameSceneManager::getItem(const std::string& name) {
    playSound("music/getItem");
    getItem(name, true);
}

// The unnamed bool only selects this silent overload; its value has no effect. The one-argument
// form plays the sound and then comes here.
void gameSceneManager::getItem(const std::string& name, bool) {
    itemList.push_back(name);
    GameSeams::hudAddItem(name);
}

void gameSceneManager::useItem(const std::string& name, bool voide) {
    if (voide) playSound("music/useItem");
    seleOBJ.reset();
    // The name leaves itemList only when the store counts exactly one; with a count of 3 it stays.
    // The count is read before the HUD is told to remove the item.
    if (SQLManager::GetInstance().GetItemCount(name) == 1) {
        if (auto it = std::find(itemList.begin(), itemList.end(), name); it != itemList.end()) itemList.erase(it);
    }
    GameSeams::hudDeleItem(name);
}

void gameSceneManager::ClearselectItem(eng::GameObject*) {
    GameSeams::hudClearSelection();
    seleOBJ.reset();
}

void gameSceneManager::composeItem(const std::string& item1, const std::string& item2, const std::string& finallyItem) {
    // The result is appended, then the first entry of each part is erased: a, b, c with a and b
    // making d becomes a, b, c, d and ends as c, d. A part that is not in the list is passed over,
    // and the HUD is rebuilt once from the final list.
    itemList.push_back(finallyItem);
    for (const auto* gone : {&item1, &item2})
        if (auto it = std::find(itemList.begin(), itemList.end(), *gone); it != itemList.end()) itemList.erase(it);
    GameSeams::hudRebuild(itemList);
}

void gameSceneManager::onMagnifierClick() {
    if (seleOBJ) lookItem();
}

void gameSceneManager::lookItem() {
    // The panel is reused while the reference holds, and the message sent on each call switches it
    // to the item now selected.
    if (!itemShowPanel) itemShowPanel = showPanel("itemShow", true, true);
    if (auto* view = itemShowPanel.get(); view && seleOBJ) view->sendMessage("showItem", seleOBJ->name());
}

void gameSceneManager::registerGlobalOBJ(const std::string& keyName, eng::GameObject* obj) {
    // The last registration wins; this test only chooses the debug line.
    if (GlobalOBJ.count(keyName)) {
        eng::Log::debug("已经存在相同KEY,已经替换");
    } else {
        eng::Log::debug("添加成功--" + keyName);
    }
    GlobalOBJ[keyName] = obj;
}

eng::GameObject* gameSceneManager::FindGlobalOBJ(const std::string& keyName) const {
    auto it = GlobalOBJ.find(keyName);
    // Null can mean an unknown key or a registered one whose reference is now empty.
    return it == GlobalOBJ.end() ? nullptr : it->second.get();
}

void gameSceneManager::playMainMusic() {
    auto* starter = gameObject().getComponent<MusicStarter>();
    // The starter is added once and reused, so repeated calls do not pile up components, though
    // each starts its own wait.
    if (!starter) starter = gameObject().addComponent<MusicStarter>();
    starter->startRoutine(starter->playAfterASecond());
}
