#include "core/GameSeams.h"

#include "core/timerManager.h"

namespace GameSeams {

void initDotEvents() {}
void startAnalytics() {}
void refreshHomeGold() {}
bool levelSceneServiceExists() { return false; }
bool hudExists() { return false; }
bool chapterSelectExists() { return false; }
void cancelTimer(int id) { timerManager::GetInstance().cancelTimer(id); }
std::optional<bool> containerDontAutoDestroy(eng::GameObject&) { return std::nullopt; }
eng::GameObject* findGlobalObj(const std::string&) { return nullptr; }

} // namespace GameSeams
