/*
 * Calls ChangeTipsCount with 0, then setGoldCount with 1000, at start.
 */
#include "menus/debug/Cheat.h"

#include "core/state/GameManager.h"

ENG_REGISTER(Cheat);

void Cheat::start() {
    GameManager::GetInstance().ChangeTipsCount(0);
    GameManager::GetInstance().setGoldCount(1000);
}
