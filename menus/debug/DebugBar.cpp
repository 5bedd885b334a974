// The debug build puts the debug bar over every level.
#include "core/panels/PanelManager.h"
#include "core/state/GameStartup.h"
#include "engine/time/engine.h"

namespace {

void installDebugBar(eng::Engine& engine) {
    engine.scenes().onSceneLoaded([](const std::string& scene) {
        if (scene != "gameScene") return;
        PanelManager::GetInstance().LoadOther("Prefabs/dbugPanel", eng::Engine::current().world().find("Canvas_ui/Root"));
    });
}

const bool registered = GameStartup::addHook(&installDebugBar);

} // namespace
