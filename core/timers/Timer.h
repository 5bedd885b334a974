#pragma once
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/object/callback.h"
#include "engine/object/game_object.h"

// A timed task of the timer service. Tasks run in start order (which is ascending id order), once
// per fixed step, from one list kept for the whole run. Ids count from 1 and are never reused.
class mTask : public std::enable_shared_from_this<mTask> {
public:
    virtual ~mTask() = default;

    int id() const { return _id; }
    bool running() const { return _linked; }

    // Takes the next id, links the task at the end of the list, calls onStart; returns the id.
    int start();
    // Unlinks the task and calls onStop (nothing when it is not running).
    void stop();

    // Unlinks without onStop; a task that is not running leaves everything untouched.
    static void remove(mTask& task);
    static void remove(int taskID);
    // One step: every running task's onUpdate, in list order. A task unlinked by an earlier task of
    // the step is skipped; one linked during the step runs in it unless it was linked by the last.
    static void updateAll();
    static size_t runningCount();
    static int lastID();
    // Drops every task and starts the ids again from 1 (a new run).
    static void clearAll();

protected:
    virtual void onUpdate() {}
    virtual void onStart() {}
    virtual void onStop() {}

private:
    using List = std::list<std::shared_ptr<mTask>>;
    struct State;
    static State& state();
    static void erase(List::iterator it);

    int _id = 0;
    bool _linked = false;
    List::iterator _where;
};

// Fires a callback once after a delay, or at every interval after it. The callback gets the
// timer's id and the user object: a weak handle to a game object, handed over as a pointer that is
// null when none was given or that object is gone. A timer whose callback is owned (eng::owned) is
// dropped without firing once the owner is destroyed; a callback that throws is reported and its
// timer stopped.
class Timer : public mTask {
public:
    using TimerCallback = eng::Callback<void(int timerID, eng::GameObject* userData)>;

    Timer(float start, float interval, TimerCallback callback, eng::Ref<eng::GameObject> userdata);

    double due() const { return _next; }

protected:
    void onUpdate() override;

private:
    bool ownerGone() const { return _callback.hasOwner() && _callback.expired(); }
    bool fire();

    float _start;
    float _interval;
    TimerCallback _callback;
    eng::Ref<eng::GameObject> _userdata;
    double _next; // game time when next due
};
