#include "core/seams/GameSeams.h"

#include "core/state/GameManager.h"
#include "core/analytics/PXGameAnalyticsManager.h"
#include "core/analytics/TDGManager.h"
#include "core/texts/otherInfo.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "engine/time/engine.h"
#include "menus/chapters/seleLevelPanel.h"
#include "menus/home/homePanel.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/rooms/guiziContl.h"
#include "scenes/hud/uiManager.h"

namespace GameSeams {

void initDotEvents() { PXGameAnalyticsManager::Instance().InitDotEvent(); }
void startAnalytics() { TDGManager::GetInstance(); }
void refreshHomeGold() {
    if (homePanel* menu = homePanel::instance.get()) menu->upDataGold();
}
bool levelSceneServiceExists() { return static_cast<bool>(gameSceneManager::instance); }
bool hudExists() { return static_cast<bool>(uiManager::instance); }
bool chapterSelectExists() { return static_cast<bool>(seleLevelPanel::instance); }
void cancelTimer(int id) { timerManager::GetInstance().cancelTimer(id); }
std::optional<bool> containerDontAutoDestroy(eng::GameObject& view) {
    if (auto* c = cabinetContainerOf(view)) return c->DontAotoDestory;
    return std::nullopt;
}
eng::GameObject* findGlobalObj(const std::string& name) {
    auto* gsm = gameSceneManager::instance.get();
    return gsm ? gsm->FindGlobalOBJ(name) : nullptr;
}
void showTip(int id) { GameManager::GetInstance().showTip(id); }
void offerVideoForGold() {
    GameManager::GetInstance().showMessageHaveCB(otherInfo::getInfo(26), otherInfo::getInfo(515), otherInfo::getInfo(523),
                                                 [] { GameManager::GetInstance().showSDPanel(); });
}
void showTalk(int id, const std::string& root) { GameManager::GetInstance().showTalk(id, nullptr, root); }
void changeHelpPage(int) {}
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
void hudRebuild(const std::vector<std::string>&) {
    if (auto* hud = uiManager::instance.get()) hud->updataItemList();
}
void showMessage(int titleId, int textId, int type) {
    GameManager::GetInstance().showMessage(otherInfo::getInfo(titleId), otherInfo::getInfo(textId), type);
}
void showGetCoinPanel(int coinCount, int getNum) { GameManager::GetInstance().showGetCoinPanel(coinCount, getNum); }
void showUpdataSJ() { GameManager::GetInstance().showUpdataSJ(); }
void onEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    if (!eng::Engine::tryCurrent()) return eng::Log::debug("analytics: no running game; event " + name + " dropped");
    TDGManager::GetInstance().OnEvent(name, params);
}

} // namespace GameSeams
