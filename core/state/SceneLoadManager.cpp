/*
 * Carries the game from a transit scene to its destination. Both start methods run loadNext, which
 * lets nextScene choose the target from GameManager::cur_level. The first script frees unused
 * resources after the wait, the second before it.
 */
#include "core/state/SceneLoadManager.h"

#include "core/state/GameManager.h"
#include "core/panels/resoursesPool.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"

ENG_REGISTER(SceneLoadManager);
ENG_REGISTER(SceneLoadManager2);

const char* SceneLoadManager::nextScene() {
    const int level = GameManager::cur_level;
    return level > GameManager::Max_level || level <= 0 ? "home" : "gameScene";
}

void SceneLoadManager::start() {
    resoursesPool::GetInstance();
    startRoutine(loadNext(true));
}

eng::Routine SceneLoadManager::loadNext(bool freeResources) {
    co_await eng::WaitSeconds{1.0};
    if (freeResources) eng::Resources::unloadUnused();
    // The level is read only now, so a change of cur_level during the wait still decides the
    // target.
    eng::Engine::current().scenes().loadScene(nextScene());
}

void SceneLoadManager::onLoadeOver() {
    const int level = GameManager::cur_level;
    if (level > 0) eng::Engine::current().scenes().loadScene("gameScene");
    if (level < 0) eng::Engine::current().scenes().loadScene("home");
    startRoutine(loadOverRoutine());
}

eng::Routine SceneLoadManager::loadOverRoutine() { co_await eng::WaitSeconds{10.0}; }

void SceneLoadManager2::start() {
    eng::Resources::unloadUnused();
    startRoutine(loadNext(false));
}
