#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ref.h"
#include "engine/time/routine.h"

namespace eng {

class Component;

// Delayed calls, timed method calls by name and routines, each bound to an owner component.
class Scheduler {
public:
    int after(Component& owner, double delay, std::function<void()> fn);
    void invoke(Component& owner, std::string method, double delay, double repeat);
    void cancelInvokes(const Component& owner, std::string_view method = {});
    bool isInvoking(const Component& owner, std::string_view method) const;
    int startRoutine(Component& owner, Routine routine);
    void stopRoutine(const Component& owner, int id);
    void stopRoutines(const Component& owner);
    void clear();

    // Runs what is due at this time (the engine calls this once a frame, after the updates).
    void run(double now, long long frame);
    size_t pendingCalls() const { return calls_.size(); }

private:
    struct Call {
        int id;
        Ref<Component> owner;
        double due;
        double repeat; // < 0: once
        std::function<void()> fn;
        std::string method; // timed method call when not empty
        bool cancelled = false;
    };
    struct RoutineEntry {
        int id;
        Ref<Component> owner;
        Routine routine;
        bool stopped = false;
    };
    template <class P>
    void stopWhere(P&& match);
    void runCalls(double now);
    void runRoutines(double now, long long frame);

    std::vector<Call> calls_;
    std::vector<RoutineEntry> routines_;
    int nextId_ = 1;
};

} // namespace eng
