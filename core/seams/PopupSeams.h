#pragma once
#include <functional>
#include <string>

namespace eng {
class GameObject;
class Object;
}

// Calls from the popups and their openers into subsystems that are not built yet (audio, timers,
// the HUD, the ad facade and the popups of later subsystems). Each is one line to point at the
// real service once it lands.
namespace PopupSeams {

// The talk panel's end callback and the choice panel's (the chosen option 1 to 4).
using talkOverCallback = std::function<void()>;
using seleOverCallback = std::function<void(int)>;

// Plays a sound effect once by resource path (the audio manager's PlaySoundEffect, later).
void PlaySoundEffect(const std::string& path);
inline void playButtonSound() { PlaySoundEffect("music/btnCommon"); }

// A one-shot timer of the timer service: dropped unfired once `owner` is gone. Ids count from 1.
int addTimer(const eng::Object& owner, float seconds, std::function<void()> fn);
void cancelTimer(int id);

// The level HUD's node (uiManager), or null outside a level.
eng::GameObject* hudNode();
void showBanner();
void hideBanner();
void quitGame();

// Hand-overs to the popups' components; the ones not built yet do nothing for now.
void talkPanelShow(eng::GameObject& panel, int id, talkOverCallback cb);
void selePanelShow(eng::GameObject& panel, int id, seleOverCallback cb, int seleNumb);
void blackScreenShow(eng::GameObject& screen, int toscreen, int talkId, const std::string& st1, float flo);
// The found-francs panel's amount and video multiplier, set before it opens.
void setGetCoinPanelCounts(int coinCount, int getNum);

} // namespace PopupSeams
