/*
 * Stores the path before asking for the manager, so the preference is set even without one; isInit
 * keeps onEnable from playing before start has.
 */
#include "core/audio/changeBGAudio.h"

#include "core/audio/audioManager.h"
#include "engine/storage/prefs.h"

ENG_REGISTER(changeBGAudio);

void changeBGAudio::start() {
    play();
    isInit = true;
}

void changeBGAudio::onEnable() {
    if (isInit) play();
}

void changeBGAudio::play() {
    const std::string path = "music/" + changeMusicPath;
    eng::Prefs::setString("MainMuisc", path);
    if (audioManager* a = audioManager::GetInstance()) a->PlayMainMuisc(path);
}
