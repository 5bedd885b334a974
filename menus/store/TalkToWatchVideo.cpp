/*
 * Plays a talk the first time its object starts, then offers a choice that can lead to a rewarded
 * video.
 */
#include "menus/store/TalkToWatchVideo.h"

#include "core/ads/AdvertisementManager.h"
#include "core/state/GameManager.h"
#include "engine/storage/prefs.h"

ENG_REGISTER(TalkToWatchVideo);

void TalkToWatchVideo::reflect(eng::Reflect<TalkToWatchVideo>& r) { r.field("talkID", &TalkToWatchVideo::talkID); }

void TalkToWatchVideo::start() {
    // An object named "Door" uses the key "AdsTalkDoor"; objects of the same name share one mark.
    const std::string key = "AdsTalk" + gameObject().name();
    if (eng::Prefs::getInt(key, 0) != 0) return;
    // Stored before the talk begins, so an interrupted talk is not repeated.
    eng::Prefs::setInt(key, 1);
    showTalk(talkID);
}

void TalkToWatchVideo::showTalk(int talkID) {
    GameManager::GetInstance().showTalk(
        talkID, [] { GameManager::GetInstance().showSele(kChoiceId, choose, 2); }, "Canvas_ui/Root");
}

void TalkToWatchVideo::choose(int index) {
    if (index != 2) return;
    AdvertisementManager::ShowRewardVideo(eng::unowned([] { GameManager::GetInstance().ChangeTipsCount(1); }));
}
