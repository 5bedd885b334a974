/*
 * Runs two kinds of delayed step that share their data fields and both end in OtherCheck().
 * playani remembers its pending timer and tests GetCanOp() when it fires; playani_awake does
 * neither.
 */
#include "scenes/steps/playani.h"

#include <exception>

#include "core/audio/audioManager.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"

ENG_REGISTER(playani);
ENG_REGISTER(playani_awake);

namespace {
// T must offer time, hasVoide and voideName under exactly these names.
template <class T>
void reflectDelay(eng::Reflect<T>& r) {
    r.template base<baseGuizi>();
    r.delayField("time", &T::time);
    r.field("hasVoide", &T::hasVoide);
    r.field("voideName", &T::voideName);
}
} // namespace

void playani::reflect(eng::Reflect<playani>& r) { reflectDelay(r); }
void playani_awake::reflect(eng::Reflect<playani_awake>& r) { reflectDelay(r); }

void playani::onEnable() {
    baseGuizi::onEnable();
    // Returning here also skips the sound, so it plays once per delay.
    if (timeID != 0) return;
    // Bound to this component: a destroyed step never completes.
    timeID =
        timerManager::GetInstance().addTimer(time,
                                             eng::owned(this, [this](int id, eng::GameObject* obj) { callbc(id, obj); }));
    if (hasVoide) audioManager::PlayEffect("music/" + voideName);
}

void playani::onDestroy() {
    if (timeID != 0) timerManager::GetInstance().cancelTimer(timeID);
    timeID = 0;
}

void playani::callbc(int, eng::GameObject*) {
    // Cleared before the check, so a refusal or an exception does not block the next enabling from
    // starting a delay.
    timeID = 0;
    try {
        if (GetCanOp()) OtherCheck();
    } catch (const std::exception& e) {
        eng::Log::debug(std::string("playani: the delayed step failed: ") + e.what());
    }
}

void playani_awake::onEnable() {
    // This type calls GetOBJ() here and does not run baseGuizi::onEnable().
    GetOBJ();
    timerManager::GetInstance().addTimer(time, eng::owned(this, [this](int id, eng::GameObject* obj) { callbc(id, obj); }));
    if (hasVoide) audioManager::PlayEffect("music/" + voideName);
}

void playani_awake::callbc(int, eng::GameObject*) { OtherCheck(); }
