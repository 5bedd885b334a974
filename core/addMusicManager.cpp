/*
 * Adds an audioManager to this object on awake unless one exists.
 */
#include "core/addMusicManager.h"

#include "core/audioManager.h"

ENG_REGISTER(addMusicManager);

void addMusicManager::awake() {
    if (audioManager::GetInstance()) return;
    gameObject().addComponent<audioManager>();
}
