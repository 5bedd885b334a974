/*
 * Advances the game clock and runs one frame's work in a fixed order, with registered systems
 * called at set points between the world's own passes. The newest engine is the process-wide
 * current one, which the static Time functions read.
 */
#include "engine/time/engine.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/services/services.h"
#include "engine/time/time.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : scenes_(*this) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Objects go first, while extensions and the current-engine pointer are still there for their
    // teardown code to use.
    world_.destroyAll();
    exts_.clear();
    systems_.clear();
    if (g_current == this) g_current = previous_;
}

// Needs a live engine; tryCurrent() returns null instead.
Engine& Engine::current() { return *g_current; }
Engine* Engine::tryCurrent() { return g_current; }

int Engine::addSystem(Phase phase, std::function<void()> fn) {
    const int id = nextSystem_++;
    systems_.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::removeSystem(int id) {
    if (runningSystems_ == 0) {
        std::erase_if(systems_, [id](const System& s) { return s.id == id; });
        return;
    }
    // Removed while systems run: marked now, erased once they are done, so none is skipped.
    for (auto& s : systems_)
        if (s.id == id) s.removed = true;
}

void Engine::runSystems(Phase phase) {
    ++runningSystems_;
    // Indexing stays valid when a system adds another and the vector reallocates; the added one
    // runs in this pass if its phase matches.
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase && !systems_[i].removed) {
            // Called through a copy, since such a reallocation would move the stored function
            // while it runs.
            auto fn = systems_[i].fn;
            fn();
        }
    if (--runningSystems_ == 0) std::erase_if(systems_, [](const System& s) { return s.removed; });
}

void Engine::frame(double dt) {
    ++frames_;
    dt_ = std::max(0.0, dt);
    time_ += dt_;
    scenes_.applyPending();
    MainThread::drain();
    Services::ads().update(dt_);
    runSystems(Phase::Input);

    world_.runStarts();
    // Steps are counted from zero, so no error builds up. Frames of 1/30 s run one step by 0.033
    // s, two more by 0.067 s and two more by 0.1 s, where the tolerance absorbs rounding.
    while (static_cast<double>(fixedSteps_ + 1) * kFixedStep <= time_ + 1e-9) {
        ++fixedSteps_;
        inFixed_ = true;
        world_.runFixedUpdate();
        runSystems(Phase::FixedStep);
        inFixed_ = false;
    }

    world_.runStarts();
    world_.runUpdate();
    world_.scheduler().run(time_, frames_);
    runSystems(Phase::AfterUpdate);
    world_.runLateUpdate();
    world_.endOfFrame();
    runSystems(Phase::Render);
}

void Engine::quit() {
    // Tests its own flag because requestQuit() sets only quitRequested_, and the broadcast must
    // still follow, once.
    if (quitDone_) return;
    quitDone_ = true;
    quitRequested_ = true;
    world_.broadcastQuit();
}

double Time::time() { return Engine::current().time(); }
float Time::deltaTime() { return Engine::current().deltaTime(); }
float Time::fixedDeltaTime() { return static_cast<float>(Engine::kFixedStep); }
long long Time::frameCount() { return Engine::current().frameCount(); }
double Time::realtimeSinceStartup() { return Engine::current().frameTime(); }
int Time::targetFrameRate() { return Engine::current().targetFrameRate(); }
void Time::setTargetFrameRate(int fps) { Engine::current().setTargetFrameRate(fps); }

} // namespace eng
