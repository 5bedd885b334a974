#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/time/engine.h"
#include "engine/tween/tween_core.h"

namespace eng {

// The tweens of one engine, advanced once a frame in the AfterUpdate phase (after update, delayed
// calls and routines; before lateUpdate) by the frame's dt. A tween made before that phase of a
// frame (between frames, in start or update) is first advanced in that frame; one made during the
// phase (a completion callback) or later (lateUpdate) first moves in the next frame.
class TweenRunner : public EngineExtension {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner() override;

    void add(std::shared_ptr<TweenCore> tween);
    void advance(double dt);

    // Ends the tweens of a target (a game object's include its components'); returns how many.
    int kill(const Object& target, bool complete);
    int count(const Object& target) const;
    // Running tweens, all targets.
    size_t count() const;

private:
    Engine& engine_;
    int system_ = 0;
    bool advancing_ = false;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_; // made while advancing
};

} // namespace eng
