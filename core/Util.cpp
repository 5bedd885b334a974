/*
 * Compares the wanted state with activeSelf before calling setActive.
 */
#include "core/Util.h"

#include "engine/object/game_object.h"

void Util::SetActive(eng::GameObject* go, bool state) {
    if (!go || go->activeSelf() == state) return;
    go->setActive(state);
}
