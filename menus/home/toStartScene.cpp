/*
 * Sets the current level to 122 first, then loads the "loading" scene.
 */
#include "menus/home/toStartScene.h"

#include "core/state/GameManager.h"
#include "engine/time/engine.h"

ENG_REGISTER(toStartScene);

void toStartScene::start() {
    GameManager::cur_level = 122;
    eng::Engine::current().scenes().loadScene("loading");
}
