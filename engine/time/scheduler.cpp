#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"

namespace eng {

int Scheduler::after(Component& owner, double delay, std::function<void()> fn) {
    const int id = nextId_++;
    calls_.push_back({id, Ref<Component>(&owner), Time::time() + std::max(0.0, delay), -1, std::move(fn), {}});
    return id;
}

void Scheduler::invoke(Component& owner, std::string method, double delay, double repeat) {
    const int id = nextId_++;
    calls_.push_back({id, Ref<Component>(&owner), Time::time() + std::max(0.0, delay), repeat, nullptr, std::move(method)});
}

void Scheduler::cancelInvokes(const Component& owner, std::string_view method) {
    for (auto& c : calls_)
        if (c.owner.get() == &owner && !c.method.empty() && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner.get() == &owner && !c.method.empty() && (method.empty() || c.method == method);
    });
}

int Scheduler::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    const int id = nextId_++;
    Ref<Component> keep(&owner);
    routine.resume(); // runs at once up to its first wait
    // Its first steps may have destroyed or deactivated the owner: then the frame ends here.
    if (routine.done() || !keep || !owner.gameObject().activeInHierarchy()) return id;
    routines_.push_back({id, std::move(keep), std::move(routine)});
    return id;
}

// The frames end now, while the owner still exists: their locals may refer to it. Ending a frame
// runs its locals' destructors, which may start or stop routines, so the list is walked by index.
// A routine that is running at this moment is not in the list; the routine pass ends it.
template <class P>
void Scheduler::stopWhere(P&& match) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].stopped || !match(routines_[i])) continue;
        routines_[i].stopped = true;
        Routine ended = std::move(routines_[i].routine);
    }
}

void Scheduler::stopRoutine(const Component& owner, int id) {
    stopWhere([&](const RoutineEntry& r) { return r.id == id && r.owner.get() == &owner; });
}

void Scheduler::stopRoutines(const Component& owner) {
    stopWhere([&](const RoutineEntry& r) { return r.owner.get() == &owner; });
}

void Scheduler::clear() {
    // Taken out first: ending a frame may reach back into the scheduler.
    auto calls = std::move(calls_);
    auto routines = std::move(routines_);
    calls_.clear();
    routines_.clear();
}

void Scheduler::run(double now, long long frame) {
    runCalls(now);
    runRoutines(now, frame);
}

namespace {
void callMethod(Component& c, const std::string& method) {
    const auto* hs = c.typeInfo().handlers(method);
    if (!hs) {
        Log::debug("no method \"" + method + "\" on \"" + c.name() + "\" for a timed call");
        return;
    }
    for (const auto& h : *hs)
        if (h.kind == ArgKind::None) {
            h.call(c, {});
            return;
        }
}
} // namespace

void Scheduler::runCalls(double now) {
    // Due calls in due order; calls added while running wait for the next frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now + 1e-9) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return calls_[a].due < calls_[b].due; });
    std::vector<int> ids;
    for (size_t i : due) ids.push_back(calls_[i].id);
    for (int id : ids) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
        if (it == calls_.end() || it->cancelled) continue;
        Component* owner = it->owner.get();
        if (!owner) {
            it->cancelled = true;
            continue;
        }
        if (it->repeat > 0) {
            it->due += it->repeat;
        } else {
            it->cancelled = true;
        }
        if (!it->method.empty()) {
            std::string method = it->method;
            callMethod(*owner, method);
        } else {
            auto fn = it->fn; // the list may grow while it runs
            fn();
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
}

void Scheduler::runRoutines(double now, long long frame) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto& r = routines_[i];
        if (r.stopped || !r.owner || !r.owner->gameObject().activeInHierarchy()) {
            r.stopped = true;
            continue;
        }
        if (!r.routine.ready(now, frame)) continue;
        Routine running = std::move(r.routine);
        const int id = r.id;
        running.resume();
        // The vector may have grown; find the entry again.
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& e) { return e.id == id; });
        if (it == routines_.end()) continue;
        if (running.done() || it->stopped) {
            it->stopped = true;
        } else {
            it->routine = std::move(running);
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.stopped || !r.owner; });
}

} // namespace eng
