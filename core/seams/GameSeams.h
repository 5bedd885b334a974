#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

// Calls from the game core into other subsystems (analytics, the level scene service,
// the HUD, the home menu, chapter select, the timer service). Each does nothing, or answers "not
// there", until its subsystem is built.
namespace GameSeams {

void initDotEvents();
void startAnalytics();
void refreshHomeGold();
bool levelSceneServiceExists();
bool hudExists();
bool chapterSelectExists();
void cancelTimer(int id);
// The close-up container of a view: nullopt when it has none, else its DontAotoDestory flag.
std::optional<bool> containerDontAutoDestroy(eng::GameObject& view);
// A live object of the level scene service's registry, or null.
eng::GameObject* findGlobalObj(const std::string& name);
// Popups of the game state: a tip toast, the short-of-gold box offering a video, a talk.
void showTip(int id);
void offerVideoForGold();
void showTalk(int id, const std::string& root);
// The level HUD's inventory bar.
void hudGetItem(eng::GameObject* item, const std::string& itemName, bool dontDestroy, int useTimes);
void hudAddItem(const std::string& name);
void hudInitAddItem(const std::string& name);
void hudDeleItem(const std::string& name);
void hudClearSelection();
void hudRebuild(const std::vector<std::string>& items);
// The message box of the item operations: title and text rows of the interface table, message type.
void showMessage(int titleId, int textId, int type);
// Analytics: a named event with text parameters (puzzle and skip events).
void onEvent(const std::string& name, const std::map<std::string, std::string>& params);

} // namespace GameSeams
