#include "core/seams/PopupSeams.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/timers/timerManager.h"
#include "engine/services/services.h"
#include "engine/time/engine.h"
#include "menus/store/getCoinPanel.h"
#include "scenes/story/BlackScreen.h"
#include "scenes/talk/readMessagePanel.h"
#include "scenes/talk/readSeleInfoPanel.h"
#include "scenes/hud/uiManager.h"

namespace PopupSeams {

void PlaySoundEffect(const std::string& path) { audioManager::PlayEffect(path); }

int addTimer(const eng::Object& owner, float seconds, std::function<void()> fn) {
    return timerManager::GetInstance().addTimer(owner, seconds, [fn = std::move(fn)](int, eng::GameObject*) {
        if (fn) fn();
    });
}

void cancelTimer(int id) { timerManager::GetInstance().cancelTimer(id); }

eng::GameObject* hudNode() {
    uiManager* hud = uiManager::instance.get();
    return hud ? &hud->gameObject() : nullptr;
}
void showBanner() { AdvertisementManager::ShowBanner(); }
void hideBanner() { AdvertisementManager::HideBanner(); }
void quitGame() { eng::Services::device().requestQuit(); }

void talkPanelShow(eng::GameObject& panel, int id, talkOverCallback cb) {
    if (auto* talk = panel.getComponent<readMessagePanel>()) talk->showTalk(id, std::move(cb));
}
void selePanelShow(eng::GameObject& panel, int id, seleOverCallback cb, int seleNumb) {
    if (auto* sele = panel.getComponent<readSeleInfoPanel>()) sele->showTalk(id, std::move(cb), seleNumb);
}
void blackScreenShow(eng::GameObject& screen, int toscreen, int talkId, const std::string& st1, float flo) {
    if (auto* black = screen.getComponent<BlackScreen>()) black->show(toscreen, talkId, st1, flo);
}
void setGetCoinPanelCounts(int coinCount, int getNum) {
    getCoinPanel::coinCount = coinCount;
    getCoinPanel::getNum = getNum;
}

} // namespace PopupSeams
