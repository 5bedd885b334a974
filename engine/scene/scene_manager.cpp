/*
 * Swaps scenes in two steps: a request only stores a name, and a later applyPending() reads the
 * scene's JSON, builds its roots and replaces the old objects in the world. Reading and building
 * come before the destruction, so a failure there leaves the old scene standing. Listeners hear
 * the name last, after the roots are activated.
 */
#include "engine/scene/scene_manager.h"

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/loader.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"

namespace eng {

void SceneManager::loadScene(std::string name) { pending_ = std::move(name); }

int SceneManager::onSceneLoaded(std::function<void(const std::string&)> fn) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

bool SceneManager::applyPending() {
    if (!pending_) return false;
    const std::string name = *pending_;
    // Cleared before any hook or listener runs, so a loadScene() made from one of them stays
    // queued for the next call. A failed load is not retried.
    pending_.reset();
    const std::string path = "scenes/" + name;
    const nlohmann::json* doc = Resources::json(path);
    if (!doc) {
        Log::error("scene \"" + name + "\" not found; staying in \"" + active_ + "\"");
        return false;
    }
    std::string error;
    auto roots = Loader::buildScene(*doc, path + ".json", error);
    if (!error.empty()) {
        Log::error(error);
        return false;
    }
    World& world = engine_.world();
    unloading_ = true;
    world.destroySceneObjects();
    unloading_ = false;
    active_ = name;
    // Every root exists before any hook runs, so creation hooks can find the whole scene.
    std::vector<std::pair<GameObject*, bool>> attached;
    for (auto& r : roots) {
        const bool active = r->activeSelf();
        r->setActive(false);
        attached.emplace_back(world.adopt(std::move(r), nullptr), active);
    }
    for (auto& [root, active] : attached)
        if (root && root->alive()) root->setActive(active);
    // Iterates a copy, since a listener may add or remove listeners while it runs.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(name);
    return true;
}

} // namespace eng
