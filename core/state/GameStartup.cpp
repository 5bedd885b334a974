/*
 * Collects start-up hooks from other modules and runs them on an engine, next to a one-shot scene
 * listener that starts both ad classes.
 */
#include "core/state/GameStartup.h"

#include <memory>
#include <vector>

#include "core/ads/AdvertisementManager.h"
#include "core/ads/AdvertisementManagerOld.h"
#include "engine/time/engine.h"

namespace GameStartup {
namespace {
// Built on first use, so hooks added during static initialisation never meet an unconstructed
// vector.
std::vector<Hook>& hooks() {
    static std::vector<Hook> list;
    return list;
}
} // namespace

bool addHook(Hook hook) {
    hooks().push_back(hook);
    return true;
}

void install(eng::Engine& engine) {
    // The listener removes itself by an id that exists only after onSceneLoaded returns, hence the
    // shared cell.
    auto id = std::make_shared<int>(0);
    eng::SceneManager& scenes = engine.scenes();
    *id = scenes.onSceneLoaded([&scenes, id](const std::string&) {
        scenes.removeListener(*id);
        AdvertisementManager::InitSdk();
        AdvertisementManagerOld::InitSdk();
    });
    for (Hook hook : hooks()) hook(engine);
}

} // namespace GameStartup
