/*
 * Forwards calls from the core code to the menu, HUD and level scene objects, so that callers need
 * not include those classes. The target's current instance is looked up on every call and never
 * kept here. While it does not exist, actions do nothing and queries answer false or null.
 */
#include "core/seams/GameSeams.h"

#include "menus/chapters/seleLevelPanel.h"
#include "menus/home/homePanel.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/rooms/guiziContl.h"
#include "scenes/hud/uiManager.h"

namespace GameSeams {

void refreshHomeGold() {
    if (homePanel* menu = homePanel::instance.get()) menu->upDataGold();
}
bool levelSceneServiceExists() { return static_cast<bool>(gameSceneManager::instance); }
bool hudExists() { return static_cast<bool>(uiManager::instance); }
bool chapterSelectExists() { return static_cast<bool>(seleLevelPanel::instance); }
// An empty result means the view has no container, while false means it has one with the flag off.
// Callers must tell the two apart.
std::optional<bool> containerDontAutoDestroy(eng::GameObject& view) {
    if (auto* c = cabinetContainerOf(view)) return c->DontAotoDestory;
    return std::nullopt;
}
eng::GameObject* findGlobalObj(const std::string& name) {
    auto* gsm = gameSceneManager::instance.get();
    return gsm ? gsm->FindGlobalOBJ(name) : nullptr;
}
void hudGetItem(eng::GameObject* item, const std::string& itemName, bool dontDestroy, int useTimes) {
    if (auto* hud = uiManager::instance.get()) hud->GetItem(item, itemName, dontDestroy, useTimes);
}
void hudAddItem(const std::string& name) {
    if (auto* hud = uiManager::instance.get()) hud->addItem(name);
}
void hudInitAddItem(const std::string& name) {
    if (auto* hud = uiManager::instance.get()) hud->initAddItem(name);
}
void hudDeleItem(const std::string& name) {
    if (auto* hud = uiManager::instance.get()) hud->deleItem(name);
}
void hudClearSelection() {
    if (auto* hud = uiManager::instance.get()) hud->clearSeleObj(nullptr);
}
// The names passed in are ignored, so a different list changes nothing here.
void hudRebuild(const std::vector<std::string>&) {
    if (auto* hud = uiManager::instance.get()) hud->updataItemList();
}

} // namespace GameSeams
