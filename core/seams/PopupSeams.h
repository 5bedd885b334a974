#pragma once
#include <functional>
#include <string>

namespace eng {
class GameObject;
}

// Calls from the popup openers of the game state up into the HUD and the popups' components of
// the level; defined in app/seams. The ones whose popup is not built yet do nothing.
namespace PopupSeams {

// The talk panel's end callback and the choice panel's (the chosen option 1 to 4).
using talkOverCallback = std::function<void()>;
using seleOverCallback = std::function<void(int)>;

// The level HUD's node (uiManager), or null outside a level.
eng::GameObject* hudNode();

void talkPanelShow(eng::GameObject& panel, int id, talkOverCallback cb);
void selePanelShow(eng::GameObject& panel, int id, seleOverCallback cb, int seleNumb);
void blackScreenShow(eng::GameObject& screen, int toscreen, int talkId, const std::string& st1, float flo);
// The found-francs panel's amount and video multiplier, set before it opens.
void setGetCoinPanelCounts(int coinCount, int getNum);
// What the found-francs panel runs once it has paid.
void getCoinPanelOnPaid(eng::GameObject& panel, std::function<void()> onPaid);

} // namespace PopupSeams
