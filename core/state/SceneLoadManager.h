#pragma once
#include "engine/object/game_object.h"
#include "engine/time/routine.h"

// The script of the transit scene "loading": waits a second, frees unused resources and goes on to
// the level or the home menu.
class SceneLoadManager : public eng::Component {
public:
    void start() override;
    void onLoadeOver();

    // "home" for 0 or below or above the last level, otherwise "gameScene".
    static const char* nextScene();

protected:
    // Waits a second, frees unused resources when asked, then loads the next scene.
    eng::Routine loadNext(bool freeResources);
    eng::Routine loadOverRoutine();
};

// The script of the second transit scene: the same without the resource pool.
class SceneLoadManager2 : public SceneLoadManager {
public:
    void start() override;
};
