/*
 * Answers and forwards the calls that game code makes towards the scene manager, the timers and
 * the containers, so callers need not include those classes. The scene queries depend on
 * gameSceneManager::instance and accept that it may be null.
 */
#include "core/GameSeams.h"

#include "core/timerManager.h"
#include "scenes/gameSceneManager.h"
#include "scenes/guiziContl.h"

namespace GameSeams {

void initDotEvents() {}
void startAnalytics() {}
void refreshHomeGold() {}
bool levelSceneServiceExists() { return static_cast<bool>(gameSceneManager::instance); }
bool hudExists() { return false; }
bool chapterSelectExists() { return false; }
void cancelTimer(int id) { timerManager::GetInstance().cancelTimer(id); }
// An empty result means the view has no guiziContl, which callers can tell apart from a container
// whose flag is false.
std::optional<bool> containerDontAutoDestroy(eng::GameObject& view) {
    if (auto* c = view.getComponent<guiziContl>()) return c->DontAotoDestory;
    return std::nullopt;
}
eng::GameObject* findGlobalObj(const std::string& name) {
    auto* gsm = gameSceneManager::instance.get();
    return gsm ? gsm->FindGlobalOBJ(name) : nullptr;
}
void showTip(int) {}
void offerVideoForGold() {}
void showTalk(int, const std::string&) {}
void changeHelpPage(int) {}
void hudGetItem(eng::GameObject*, const std::string&, bool, int) {}
void hudAddItem(const std::string&) {}
void hudInitAddItem(const std::string&) {}
void hudDeleItem(const std::string&) {}
void hudClearSelection() {}
void hudRebuild(const std::vector<std::string>&) {}
void showMessage(int, int, int) {}
void showGetCoinPanel(int, int) {}
void showUpdataSJ() {}

} // namespace GameSeams
