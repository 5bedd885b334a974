#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/game_object.h"

namespace eng {

// One named state: how long it plays (seconds) and whether it starts over at its end.
struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;

    static void reflect(Reflect<AnimatorState>& r) {
        r.field("name", &AnimatorState::name);
        r.field("length", &AnimatorState::length);
        r.field("loop", &AnimatorState::loop);
    }
};

// A move from one state ("" or "*": any state) to another, when an int parameter equals a value,
// when a trigger is set (the move uses it up), or, with no parameter, when a non-looping state ends.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    int equals = 0;
    bool trigger = false;

    static void reflect(Reflect<AnimatorTransition>& r) {
        r.field("from", &AnimatorTransition::from);
        r.field("to", &AnimatorTransition::to);
        r.field("parameter", &AnimatorTransition::parameter);
        r.field("equals", &AnimatorTransition::equals);
        r.field("trigger", &AnimatorTransition::trigger);
    }
};

// A minimal state machine of timed states. Each update it first takes the first transition whose
// condition holds (the new state starts at time 0), otherwise advances the state's time; a
// non-looping state that reaches its length tells the listeners once, then takes an end transition.
// Enabling the object starts over in the default state (the first state when none is named).
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;
    float speed = 1;

    static void reflect(Reflect<Animator>& r) {
        r.field("states", &Animator::states);
        r.field("defaultState", &Animator::defaultState);
        r.field("transitions", &Animator::transitions);
        r.field("speed", &Animator::speed);
        r.message("Play", &Animator::play);
        r.message("SetTrigger", &Animator::setTrigger);
    }

    void onEnable() override;
    void update() override;

    // Starts a state from its beginning; an unknown name is reported and ignored.
    void play(const std::string& state);
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const; // 0 when never set
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool triggerSet(const std::string& name) const;

    const std::string& currentState() const { return current_; }
    bool isInState(const std::string& name) const { return !current_.empty() && current_ == name; }
    // Seconds into the current state.
    float stateTime() const { return time_; }
    // Time over length: grows past 1 while a looping state repeats; stops at 1 for the others.
    float normalizedTime() const;

    // Called with the state's name when a non-looping state reaches its length.
    using StateEndListener = std::function<void(const std::string&)>;
    int addStateEndListener(StateEndListener fn);
    void removeStateEndListener(int id);

private:
    const AnimatorState* find(const std::string& name) const;
    // A fault in the animator's designer data, as a content warning naming its node.
    void warn(const std::string& message) const;
    const AnimatorState* currentInfo() const { return find(current_); }
    bool takeTransition(bool atEnd);
    bool holds(const AnimatorTransition& t, bool atEnd) const;
    bool intoItself(const AnimatorTransition& t) const;
    void enter(const std::string& state);

    std::string current_;
    float time_ = 0;
    bool ended_ = false;
    std::unordered_map<std::string, int> ints_;
    std::unordered_map<std::string, bool> triggers_;
    std::vector<std::pair<int, StateEndListener>> listeners_;
    int nextListener_ = 1;
};

} // namespace eng
