/*
 * Checks the engine clock and what hangs on it: fixed steps, delayed and repeating calls, routines
 * and per-frame systems. A Harness moves time by whole frames or by seconds, at 30 frames a
 * second, and two small components record what ran and when. The tests then compare those records
 * with times worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

using eng::testing::Harness;

namespace {

// Counts fixed steps and remembers the step time of each.
class StepCounter : public eng::Component {
public:
    std::vector<double> steps;
    double dueAt = -1;
    double firedAt = -1;
    void fixedUpdate() override {
        steps.push_back(eng::Time::time());
        // Keeps the first step that reaches the due time. The small margin stops rounding in the
        // step times from pushing it one step later.
        if (firedAt < 0 && dueAt >= 0 && eng::Time::time() >= dueAt - 1e-9) firedAt = eng::Time::time();
    }
};

class Pacer : public eng::Component {
public:
    int ticks = 0;
    std::vector<std::string> log;
    // Registers the name by which invokeRepeating and cancelInvoke find tick().
    static void reflect(eng::Reflect<Pacer>& r) { r.message("Tick", &Pacer::tick); }
    void tick() { ++ticks; }
    // Leaves a log entry after each kind of wait, so the length of the log tells how far the
    // routine has come.
    eng::Routine walk() {
        log.push_back("begin@" + std::to_string(eng::Time::frameCount()));
        co_await eng::NextFrame{};
        log.push_back("next@" + std::to_string(eng::Time::frameCount()));
        co_await eng::WaitSeconds{1.0};
        log.push_back("waited");
        co_await eng::WaitUntil{[this] { return ticks >= 1; }};
        log.push_back("ticked");
    }
};

} // namespace

TEST(Time, FixedStepsAtTheirOwnTimes) {
    Harness h;
    auto* c = h.world().create("c")->addComponent<StepCounter>();
    c->dueAt = 0.05;
    h.frames(3); // 0.1 s at 30 frames a second
    // Steps are 0.02 s apart, so 0.1 s holds five. With a due time of 0.05, the step at 0.04 is
    // too early and the one at 0.06 is the first to fire.
    ASSERT_EQ(c->steps.size(), 5u);
    EXPECT_NEAR(c->steps[0], 0.02, 1e-9);
    EXPECT_NEAR(c->steps[4], 0.10, 1e-9);
    EXPECT_NEAR(c->firedAt, 0.06, 1e-9) << "first step at or after the due time";
    EXPECT_NEAR(eng::Time::time(), 0.1, 1e-9);
    EXPECT_EQ(eng::Time::frameCount(), 3);
}

TEST(Time, DelayedCallsRunOnceAtTheirTimeAndDieWithTheirOwner) {
    Harness h;
    auto* a = h.world().create("a")->addComponent<Pacer>();
    auto* b = h.world().create("b")->addComponent<Pacer>();
    int ranA = 0, ranB = 0;
    a->after(0.5, [&] { ++ranA; });
    b->after(0.5, [&] { ++ranB; });
    h.advance(0.4);
    EXPECT_EQ(ranA, 0);
    h.world().destroy(&b->gameObject());
    // This passes the 0.5 s mark, at 0.6 s. Only the call whose owner still exists runs.
    h.advance(0.2);
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(ranB, 0);
    h.advance(1);
    EXPECT_EQ(ranA, 1);
}

TEST(Time, TimedMethodCallsByNameRepeatAndCancel) {
    Harness h;
    auto* p = h.world().create("p")->addComponent<Pacer>();
    p->invokeRepeating("Tick", 0.5, 0.5);
    h.advance(1.6);
    // Ticks fall at 0.5, 1.0 and 1.5 s; the one due at 2.0 is cancelled.
    EXPECT_EQ(p->ticks, 3);
    EXPECT_TRUE(p->isInvoking("Tick"));
    p->cancelInvoke();
    EXPECT_FALSE(p->isInvoking("Tick"));
    h.advance(2);
    EXPECT_EQ(p->ticks, 3);
}

TEST(Time, RoutinesWaitAndStopWithTheirObject) {
    Harness h;
    auto* p = h.world().create("p")->addComponent<Pacer>();
    h.frames(1);
    p->startRoutine(p->walk());
    // No frame has run since startRoutine: the part before the first wait runs inside that call.
    EXPECT_EQ(p->log, (std::vector<std::string>{"begin@1"}));
    h.frames(1);
    EXPECT_EQ(p->log.back(), "next@2");
    h.advance(0.9);
    // 0.9 s of the one second wait has gone, so there is still no new entry; the next 0.2 s
    // complete it.
    EXPECT_EQ(p->log.size(), 2u);
    h.advance(0.2);
    EXPECT_EQ(p->log.back(), "waited");
    h.frames(3);
    // The condition stays false for three frames, and the routine waits until a frame after tick()
    // is called by hand.
    EXPECT_EQ(p->log.size(), 3u);
    p->tick();
    h.frames(1);
    EXPECT_EQ(p->log.back(), "ticked");

    auto* q = h.world().create("q")->addComponent<Pacer>();
    q->startRoutine(q->walk());
    q->gameObject().setActive(false);
    q->gameObject().setActive(true);
    h.advance(2);
    // Two seconds are 60 frames, which gives the frame the routine began in. Making the object
    // active again does not resume it.
    EXPECT_EQ(q->log, (std::vector<std::string>{"begin@" + std::to_string(eng::Time::frameCount() - 60)}))
        << "deactivation stops a routine";
}

TEST(Time, ASystemRemovedWhileSystemsRunSkipsNoOther) {
    Harness h;
    auto& engine = h.engine();
    std::vector<std::string> ran;
    int first = 0;
    // The lambda holds the variable by reference, so when it runs it sees the id assigned here
    // after addSystem returned.
    first = engine.addSystem(eng::Engine::Phase::AfterUpdate, [&] {
        ran.push_back("first");
        engine.removeSystem(first);
    });
    engine.addSystem(eng::Engine::Phase::AfterUpdate, [&] { ran.push_back("second"); });
    h.frames(2);
    // Frame one runs both and frame two only the second. Had the removal shifted the list under
    // the loop, "second" would be missing once.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "second"}));
}
