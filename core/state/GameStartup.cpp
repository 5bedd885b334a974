#include "core/state/GameStartup.h"

#include <memory>

#include "core/ads/AdvertisementManager.h"
#include "engine/time/engine.h"

namespace GameStartup {

void install(eng::Engine& engine) {
    auto id = std::make_shared<int>(0);
    eng::SceneManager& scenes = engine.scenes();
    *id = scenes.onSceneLoaded([&scenes, id](const std::string&) {
        scenes.removeListener(*id);
        AdvertisementManager::InitSdk();
    });
}

} // namespace GameStartup
