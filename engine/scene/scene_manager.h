#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Engine;

// Scenes by name ("content/scenes/<name>.json"), loaded on a later frame: the roots not marked to
// survive scene loads are destroyed and the new tree is built in their place.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void loadScene(std::string name);
    const std::string& activeScene() const { return active_; }
    bool loadPending() const { return pending_.has_value(); }
    // True while the old scene's objects are being destroyed for a load.
    bool unloading() const { return unloading_; }
    // Called after each scene has been built and activated.
    int onSceneLoaded(std::function<void(const std::string&)> fn);
    void removeListener(int id);

    // Carries out a requested load now (the engine calls this at the start of a frame).
    // False when nothing was pending or the scene could not be read (the old one then stays).
    bool applyPending();

private:
    Engine& engine_;
    std::string active_;
    std::optional<std::string> pending_;
    bool unloading_ = false;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextId_ = 1;
};

} // namespace eng
