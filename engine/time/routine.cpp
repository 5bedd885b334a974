/*
 * Steps a coroutine and decides when it may go on: each wait writes its end condition into the
 * promise, ready() tests it, and resume() wipes it before the body runs on.
 */
#include "engine/time/routine.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/time/time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::error("routine failed");
    }
}

void Routine::resume() {
    if (!h_ || h_.done()) return;
    auto& p = h_.promise();
    // Both are reset because a wait sets only its own field, and a leftover until would win over
    // resumeAt in ready().
    p.resumeAt = -1;
    p.until = nullptr;
    h_.resume();
}

bool Routine::ready(double now, long long frame) const {
    if (!h_ || h_.done()) return false;
    const auto& p = h_.promise();
    // Even a wait of zero seconds begun in frame 7 is refused until frame 8.
    if (frame <= p.suspendedFrame) return false;
    if (p.until) return p.until();
    return now + 1e-9 >= p.resumeAt;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().resumeAt = Time::time() + seconds;
    h.promise().suspendedFrame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().resumeAt = Time::time();
    h.promise().suspendedFrame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().until = condition;
    h.promise().suspendedFrame = Time::frameCount();
}

} // namespace eng
