/*
 * A live manager makes awake do nothing, so a scene loaded again adds no second one.
 */
#include "core/audio/addMusicManager.h"

#include "core/audio/audioManager.h"

ENG_REGISTER(addMusicManager);

void addMusicManager::awake() {
    if (audioManager::GetInstance()) return;
    gameObject().addComponent<audioManager>();
}
