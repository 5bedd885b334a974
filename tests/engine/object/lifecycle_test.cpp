/*
 * Checks that component hooks, messages and routines stay in order when components remove
 * themselves, or are destroyed, in the middle of them. Quitter logs its hooks to the shared event
 * list and can destroy itself in a chosen one, while Pair puts two of them on an inactive object
 * so that the neighbour's hooks reveal a skipped entry. Walker runs an endless routine whose local
 * object counts its own destruction, which shows when the routine's frame is released.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../probe.h"
#include "engine/testing/harness.h"
#include "engine/time/routine.h"

using eng::testing::Harness;
using probe::events;
using Events = std::vector<std::string>;

namespace {

Events take() { return std::exchange(events(), {}); }

// Records its hooks and its "Ping" message; removes itself (destroyImmediate) in the hook it is told.
class Quitter : public eng::Component {
public:
    std::string label;
    std::string quitIn; // "awake", "enable", "disable" or "Ping"
    eng::Ref<eng::Component> enableOnAwake;

    // Without this registration sendMessage("Ping") would find no handler by that name.
    static void reflect(eng::Reflect<Quitter>& r) { r.message("Ping", &Quitter::ping); }
    // Logs first and destroys last: after destroyImmediate the component may be gone, so no member
    // is touched behind it.
    void rec(const char* hook) {
        events().push_back(label + "." + hook);
        if (quitIn == hook) gameObject().world()->destroyImmediate(this);
    }
    void awake() override {
        // Runs ahead of this component's own log line, so hooks triggered on the other one are
        // logged first.
        if (auto* c = enableOnAwake.get()) c->setEnabled(true);
        rec("awake");
    }
    void onEnable() override { rec("enable"); }
    void start() override { rec("start"); }
    void update() override { rec("update"); }
    // Writes to a member on each fixed step, so a step on a freed component would touch freed
    // memory.
    void fixedUpdate() override { fixedSteps++; }
    void onDisable() override { rec("disable"); }
    void onDestroy() override { events().push_back(label + ".destroy"); }
    void ping() { rec("Ping"); }

    int fixedSteps = 0;
};

// An inactive object holding "a" then "b"; a quits in the given hook.
struct Pair {
    eng::GameObject* o;
    Quitter* a;
    Quitter* b;
    // The object is inactive before anything is added, so labels and quitIn are in place when a
    // test activates it and the first hook runs.
    Pair(Harness& h, const std::string& aQuitsIn) {
        o = h.world().create("o");
        o->setActive(false);
        a = o->addComponent<Quitter>();
        a->label = "a";
        a->quitIn = aQuitsIn;
        b = o->addComponent<Quitter>();
        b->label = "b";
    }
};

} // namespace

TEST(Lifecycle, AComponentRemovingItselfInAwakeSkipsNoNeighbour) {
    Harness h;
    Pair p(h, "awake");
    take();
    p.o->setActive(true);
    // a is gone before its enable, so it gets no disable either. Its removal shifts the component
    // list, and b must still get its turn.
    EXPECT_EQ(take(), (Events{"a.awake", "a.destroy", "b.awake", "b.enable"}));
    h.frames(1);
    EXPECT_EQ(take(), (Events{"b.start", "b.update"}));
}

TEST(Lifecycle, AComponentRemovingItselfInOnDisableStillDisablesItsNeighbour) {
    Harness h;
    Pair p(h, "disable");
    p.o->setActive(true);
    h.frames(1);
    take();
    p.o->setActive(false);
    EXPECT_EQ(take(), (Events{"a.disable", "a.destroy", "b.disable"}));
    EXPECT_FALSE(p.b->isActiveAndEnabled());
    h.frames(1);
    EXPECT_TRUE(take().empty()) << "nothing updates on an inactive object";

    // The neighbour must have left the update list: once freed, a fixed step would reach it.
    eng::Ref<Quitter> b(p.b);
    h.world().destroyImmediate(p.o);
    EXPECT_FALSE(b);
    h.frames(3);
    EXPECT_EQ(take(), (Events{"b.destroy"}));
    EXPECT_EQ(h.world().activeComponentCount(), 0u);
}

TEST(Lifecycle, SendMessageReachesEveryHandlerWhenOneRemovesItself) {
    Harness h;
    Pair p(h, "Ping");
    p.o->setActive(true);
    take();
    // Both handlers count, including the one that removed itself while handling.
    EXPECT_EQ(p.o->sendMessage("Ping"), 2);
    EXPECT_EQ(take(), (Events{"a.Ping", "a.disable", "a.destroy", "b.Ping"}));
}

TEST(Lifecycle, AwakeAlwaysPrecedesOnEnable) {
    Harness h;
    Pair p(h, "");
    // b comes second on the object but is enabled from within a's awake. Its own awake has to be
    // pulled forward, and must not run again when its turn comes.
    p.b->setEnabled(false); // disabled in the data, enabled from a's awake
    p.a->enableOnAwake = p.b;
    take();
    p.o->setActive(true);
    EXPECT_EQ(take(), (Events{"b.awake", "b.enable", "a.awake", "a.enable"}));
    h.frames(1);
    // Starts follow the order of enabling, so b is first here although a was added first.
    EXPECT_EQ(take(), (Events{"b.start", "a.start", "b.update", "a.update"}));
}

namespace {

// A routine whose frame holds a local that reaches back into its component when it is destroyed.
class Walker : public eng::Component {
public:
    // Shared with the test, so the count can still be read after the component is freed.
    std::shared_ptr<int> framesEnded = std::make_shared<int>(0);
    // Lives in the component, so it can be read only while the component exists.
    int localsReleased = 0;

    struct Local {
        Walker& owner;
        std::shared_ptr<int> tally;
        ~Local() {
            ++owner.localsReleased; // on freed memory if the frame outlives the component
            ++*tally;
        }
    };
    // The loop never returns, so local is destroyed only when the engine destroys the suspended
    // frame.
    eng::Routine walk() {
        Local local{*this, framesEnded};
        for (;;) co_await eng::NextFrame{};
    }
};

} // namespace

TEST(Lifecycle, DestroyingAComponentEndsItsRoutinesBeforeItIsFreed) {
    struct Case {
        const char* what;
        void (*destroy)(Harness&, Walker&);
    };
    const Case cases[] = {
        {"deferred destroy of the component", [](Harness& h, Walker& w) { h.world().destroy(&w); }},
        {"immediate destroy of its object", [](Harness& h, Walker& w) { h.world().destroyImmediate(&w.gameObject()); }},
        {"deferred destroy of its object", [](Harness& h, Walker& w) { h.world().destroy(&w.gameObject()); }},
        {"immediate destroy of the component", [](Harness& h, Walker& w) { h.world().destroyImmediate(&w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        auto* w = h.world().create("walker")->addComponent<Walker>();
        // Copies the pointer before the destroy, since w may dangle from then on.
        auto ended = w->framesEnded;
        w->startRoutine(w->walk());
        h.frames(2);
        ASSERT_EQ(*ended, 0);
        c.destroy(h, *w);
        // The deferred cases need this frame to take effect; the immediate ones are already done.
        h.frames(1);
        EXPECT_EQ(*ended, 1) << "the frame ends with its component";
        h.frames(2);
        // Still 1: the frame is not released a second time.
        EXPECT_EQ(*ended, 1);
    }
}

TEST(Lifecycle, DeactivationEndsARoutineFrameAtOnce) {
    Harness h;
    auto* w = h.world().create("walker")->addComponent<Walker>();
    w->startRoutine(w->walk());
    h.frames(1);
    w->gameObject().setActive(false);
    // No frame runs after the deactivation, and the component is still alive, so its own counter
    // can be read.
    EXPECT_EQ(w->localsReleased, 1);
}
