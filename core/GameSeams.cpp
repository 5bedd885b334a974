#include "core/GameSeams.h"

namespace GameSeams {

void initDotEvents() {}
void startAnalytics() {}
void refreshHomeGold() {}
bool levelSceneServiceExists() { return false; }
bool hudExists() { return false; }
bool chapterSelectExists() { return false; }
void cancelTimer(int) {}
std::optional<bool> containerDontAutoDestroy(eng::GameObject&) { return std::nullopt; }
eng::GameObject* findGlobalObj(const std::string&) { return nullptr; }

} // namespace GameSeams
