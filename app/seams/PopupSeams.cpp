/*
 * Lets code that knows only the seam header drive popups, by finding the panel's component on the
 * object passed in and calling it. An object without that component is silently left alone.
 */
#include "core/seams/PopupSeams.h"

#include "menus/store/getCoinPanel.h"
#include "scenes/hud/uiManager.h"
#include "scenes/story/BlackScreen.h"
#include "scenes/talk/readMessagePanel.h"
#include "scenes/talk/readSeleInfoPanel.h"

namespace PopupSeams {

eng::GameObject* hudNode() {
    // Null while no HUD instance exists, so callers must check the result.
    uiManager* hud = uiManager::instance.get();
    return hud ? &hud->gameObject() : nullptr;
}

void talkPanelShow(eng::GameObject& panel, int id, talkOverCallback cb) {
    // Without the component, cb is dropped uncalled, so a caller waiting on it would not continue.
    if (auto* talk = panel.getComponent<readMessagePanel>()) talk->showTalk(id, std::move(cb));
}
void selePanelShow(eng::GameObject& panel, int id, seleOverCallback cb, int seleNumb) {
    if (auto* sele = panel.getComponent<readSeleInfoPanel>()) sele->showTalk(id, std::move(cb), seleNumb);
}
void blackScreenShow(eng::GameObject& screen, int toscreen, int talkId, const std::string& st1, float flo) {
    if (auto* black = screen.getComponent<BlackScreen>()) black->show(toscreen, talkId, st1, flo);
}
void setGetCoinPanelCounts(int coinCount, int getNum) {
    // Static fields, so no panel object is needed yet.
    getCoinPanel::coinCount = coinCount;
    getCoinPanel::getNum = getNum;
}
void getCoinPanelOnPaid(eng::GameObject& panel, std::function<void()> onPaid) {
    if (auto* coins = panel.getComponent<getCoinPanel>()) coins->onPaid = std::move(onPaid);
}

} // namespace PopupSeams
