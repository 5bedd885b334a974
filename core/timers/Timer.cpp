#include "core/timers/Timer.h"

#include <charconv>
#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/time/time.h"

namespace {
// Fixed-step times are multiples of 0.02 s and drift by rounding; a timer due within this of a
// step's time is due at that step.
constexpr double kDueSlack = 1e-9;

// The decimal value a float was written as (0.1f is read as 0.1, not 0.100000001), so a delay
// that lands on a step's time fires at that step.
double seconds(float f) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = f;
    std::from_chars(buf, end, d);
    return d;
}
} // namespace

struct mTask::State {
    List list;                             // start order; unlinked tasks are erased lazily during a walk
    std::unordered_map<int, mTask*> tasks; // every running task by id
    int lastID = 0;
    bool walking = false;
};

mTask::State& mTask::state() {
    static State s;
    return s;
}

ENG_ON_RESET([] { mTask::clearAll(); });

void mTask::clearAll() {
    auto& s = state();
    s.tasks.clear();
    s.list.clear();
    s.lastID = 0;
    s.walking = false;
}

int mTask::start() {
    if (_id != 0) return _id; // a task starts once
    auto& s = state();
    _id = ++s.lastID;
    _where = s.list.insert(s.list.end(), shared_from_this());
    _linked = true;
    s.tasks[_id] = this;
    onStart();
    return _id;
}

void mTask::stop() {
    if (!_linked) return;
    remove(*this);
    onStop();
}

void mTask::remove(mTask& task) {
    if (!task._linked) return;
    auto& s = state();
    task._linked = false;
    s.tasks.erase(task._id);
    // While a walk runs, its position may sit on this node: the walk erases it when it passes.
    if (!s.walking) erase(task._where);
}

void mTask::remove(int taskID) {
    auto& s = state();
    auto it = s.tasks.find(taskID);
    if (it == s.tasks.end()) return;
    remove(*it->second);
}

void mTask::erase(List::iterator it) { state().list.erase(it); }

void mTask::updateAll() {
    auto& s = state();
    if (s.walking) return; // no nested walks
    if (s.tasks.empty()) {
        s.list.clear();
        return;
    }
    s.walking = true;
    for (auto it = s.list.begin(); it != s.list.end();) {
        const std::shared_ptr<mTask> task = *it; // kept alive through its own callback
        const auto next = std::next(it);         // noted before the task runs
        if (task->_linked) task->onUpdate();
        if (!task->_linked) s.list.erase(it);
        it = next;
    }
    s.walking = false;
}

size_t mTask::runningCount() { return state().tasks.size(); }
int mTask::lastID() { return state().lastID; }

// ---- Timer ------------------------------------------------------------------------------------

Timer::Timer(float start, float interval, TimerCallback callback, eng::Ref<eng::GameObject> userdata)
    : _start(start),
      _interval(interval),
      _callback(std::move(callback)),
      _userdata(std::move(userdata)),
      _next(eng::Time::time() + seconds(start)) {}

void Timer::onUpdate() {
    if (ownerGone()) {
        stop(); // its owner is destroyed: dropped without firing
        return;
    }
    if (_next > eng::Time::time() + kDueSlack) return;
    const bool ok = fire();
    if (!running()) return; // cancelled by its own callback
    if (ok && _interval > 0) {
        _next += seconds(_interval); // from the previous due time, so late steps do not shift later firings
        return;
    }
    stop();
}

bool Timer::fire() {
    try {
        if (_callback) _callback(id(), _userdata.get());
        return true;
    } catch (const std::exception& e) {
        eng::Log::error("timer " + std::to_string(id()) + " failed and is stopped: " + e.what());
    } catch (...) {
        eng::Log::error("timer " + std::to_string(id()) + " failed and is stopped");
    }
    return false;
}
