#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

// Calls from the game core up into the level scene service, the HUD, the home menu, chapter
// select and the walkthrough; defined in app/seams. The ones whose subsystem is not built yet
// answer "not there" or do nothing.
namespace GameSeams {

void refreshHomeGold();
bool levelSceneServiceExists();
bool hudExists();
bool chapterSelectExists();
// The close-up container of a view: nullopt when it has none, else its DontAotoDestory flag.
std::optional<bool> containerDontAutoDestroy(eng::GameObject& view);
// A live object of the level scene service's registry, or null.
eng::GameObject* findGlobalObj(const std::string& name);
// The level HUD's inventory bar.
void hudGetItem(eng::GameObject* item, const std::string& itemName, bool dontDestroy, int useTimes);
void hudAddItem(const std::string& name);
void hudInitAddItem(const std::string& name);
void hudDeleItem(const std::string& name);
void hudClearSelection();
void hudRebuild(const std::vector<std::string>& items);

} // namespace GameSeams
