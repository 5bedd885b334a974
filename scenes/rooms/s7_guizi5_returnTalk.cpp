/*
 * Hiding this view turns a hotspot of room 7 back on, looking the room up by its registered name;
 * without manager or room nothing happens.
 */
#include "scenes/rooms/s7_guizi5_returnTalk.h"

#include "core/util/Util.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(s7_guizi5_returnTalk);

void s7_guizi5_returnTalk::onDisable() {
    auto* gsm = gameSceneManager::instance.get();
    eng::GameObject* room = gsm ? gsm->FindGlobalOBJ("scene7") : nullptr;
    if (room) Util::SetActive(room->findChild("btn_10"), true);
}
