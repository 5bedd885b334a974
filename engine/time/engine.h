#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"

namespace eng {

// Per-engine state of a facility (tweens, pointer routing, audio...): made on first use and
// destroyed with the engine, after the objects.
class EngineExtension {
public:
    virtual ~EngineExtension() = default;
};

// The running game: the object world, scenes, the clock and the frame loop.
class Engine {
public:
    static constexpr double kFixedStep = 0.02;

    enum class Phase { Input, FixedStep, AfterUpdate, Render };

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* tryCurrent();

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }

    // One frame of dt seconds: scene switch and posted work, pointer input, the fixed steps due,
    // start and update, delayed calls and routines, tweens, lateUpdate, end-of-frame destruction,
    // drawing.
    void frame(double dt);

    // Game time in seconds. Inside a fixed step it is the fixed clock, that step's time (a multiple of
    // kFixedStep, at or before the frame time); elsewhere it is the frame time.
    double time() const { return inFixed_ ? fixedTime() : time_; }
    double frameTime() const { return time_; }
    double fixedTime() const { return static_cast<double>(fixedSteps_) * kFixedStep; }
    float deltaTime() const { return inFixed_ ? static_cast<float>(kFixedStep) : static_cast<float>(dt_); }
    long long frameCount() const { return frames_; }
    bool inFixedStep() const { return inFixed_; }
    int targetFrameRate() const { return targetFps_; }
    // Expires when this engine is destroyed, for the few objects that may outlive it.
    std::weak_ptr<const void> lifetime() const { return alive_; }
    void setTargetFrameRate(int fps) { targetFps_ = fps; }

    int addSystem(Phase phase, std::function<void()> fn);
    void removeSystem(int id);

    template <class T>
    T& ext() {
        auto it = exts_.find(typeid(T));
        if (it != exts_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        exts_.emplace(typeid(T), std::move(made));
        return ref;
    }
    template <class T>
    T* tryExt() {
        auto it = exts_.find(typeid(T));
        return it == exts_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Application events.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    void focus(bool focused) { world_.broadcastFocus(focused); }
    void pause(bool paused) { world_.broadcastPause(paused); }

private:
    std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
    struct System {
        int id;
        Phase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    void runSystems(Phase phase);

    World world_;
    SceneManager scenes_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineExtension>> exts_;
    std::vector<System> systems_;
    int nextSystem_ = 1;
    int runningSystems_ = 0;
    double time_ = 0;
    double dt_ = 0;
    long long fixedSteps_ = 0;
    long long frames_ = 0;
    bool inFixed_ = false;
    int targetFps_ = -1;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    Engine* previous_ = nullptr;
};

} // namespace eng
