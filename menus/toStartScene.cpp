/*
 * Sets cur_level to 122 before it loads the "loading" scene.
 */
#include "menus/toStartScene.h"

#include "core/GameManager.h"
#include "engine/time/engine.h"

ENG_REGISTER(toStartScene);

void toStartScene::start() {
    GameManager::cur_level = 122;
    eng::Engine::current().scenes().loadScene("loading");
}
