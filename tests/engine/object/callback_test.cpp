/*
 * Checks when a callback tied to an owner still runs: called directly, stored as a plain function,
 * listening to a widget event or finishing a tween. Each owned case runs once with a game object
 * as owner and once with a component. Destruction comes either at the end of the frame or at once,
 * and the callback must fall silent exactly when the owner is really gone. Callbacks without an
 * owner are checked last and keep running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../probe.h"
#include "engine/object/callback.h"
#include "engine/testing/harness.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"

using eng::testing::Harness;

namespace {
// The owner as a game object, or as a component of one: destroying either ends the callback.
struct Owner {
    const char* what;
    bool component;
};
// Lets the test framework print the owner's name instead of the raw bytes of the struct.
void PrintTo(const Owner& o, std::ostream* os) { *os << o.what; }

class OwnedCallback : public ::testing::TestWithParam<Owner> {
protected:
    Harness h;
    eng::GameObject* holder = h.world().create("holder");
    // The component is added on first use and then reused, so each call within a test gives the
    // same owner.
    eng::Object* owner() {
        if (!GetParam().component) return holder;
        if (!component_) component_ = holder->addComponent<probe::Receiver>();
        return component_;
    }
    // In the component case owner() must have been called before, or there is no component to
    // destroy.
    void destroyOwner(bool immediate) {
        if (GetParam().component && !immediate) return h.world().destroy(component_);
        if (GetParam().component) return h.world().destroyImmediate(component_);
        immediate ? h.world().destroyImmediate(holder) : h.world().destroy(holder);
    }

private:
    probe::Receiver* component_ = nullptr;
};
} // namespace

TEST_P(OwnedCallback, RunsWhileItsOwnerLivesAndNeverAfter) {
    std::vector<int> seen;
    eng::Callback<void(int)> cb = eng::owned(owner(), [&](int v) { seen.push_back(v); });
    EXPECT_TRUE(cb.hasOwner());
    cb(1);
    destroyOwner(false); // deferred: the owner lives to the end of the frame
    cb(2);
    EXPECT_FALSE(cb.expired());
    h.frames(1);
    cb(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(cb.expired());
    EXPECT_FALSE(cb) << "an owned callback whose owner is gone reads as empty";
}

TEST_P(OwnedCallback, KeepsItsGuardWhereAPlainFunctionIsStored) {
    int ran = 0;
    // The std::function type knows nothing of owners, so the check has to travel inside the stored
    // callable.
    std::function<void()> plain = eng::owned(owner(), [&] { ++ran; });
    plain();
    destroyOwner(true);
    plain();
    EXPECT_EQ(ran, 1);
}

TEST_P(OwnedCallback, IsDroppedFromAWidgetEventAndSkippedWhenAnEarlierListenerDestroysItsOwner) {
    eng::UiEvent<std::string> event;
    std::vector<std::string> ran;
    event.addListener([&](std::string v) {
        ran.push_back("first:" + v);
        if (v == "b") destroyOwner(true);
    });
    event.addListener(eng::owned(owner(), [&](std::string v) { ran.push_back("owned:" + v); }));
    event.addListener([&](std::string v) { ran.push_back("last:" + v); });
    event.invoke("a");
    event.invoke("b");
    EXPECT_EQ(ran, (std::vector<std::string>{"first:a", "owned:a", "last:a", "first:b", "last:b"}))
        << "the owner destroyed by the first listener stops the owned one in that same call, not the one after";
    // One more call changes nothing for the two live listeners, and the dead one is gone from the
    // count: three were added, two remain.
    event.invoke("c");
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST_P(OwnedCallback, ATweenCompletionOwnedByAnotherObjectIsSkippedOnceThatObjectIsGone) {
    auto* mover = h.world().create("mover");
    int completed = 0, killed = 0;
    eng::Tweens::moveLocalX(*mover, 10, 0.1)
        .onComplete(eng::owned(owner(), [&] { ++completed; }))
        .onKill(eng::owned(owner(), [&] { ++killed; }));
    // The tween moves another object, so losing the owner silences both callbacks but must not
    // stop the movement.
    destroyOwner(true);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(mover->transform().localPosition().x, 10) << "the tween itself still runs to its end";
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 0);
}

INSTANTIATE_TEST_SUITE_P(Owners, OwnedCallback, ::testing::Values(Owner{"object", false}, Owner{"component", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(UnownedCallback, RunsWhateverBecameOfTheObjectThatMadeIt) {
    Harness h;
    auto* panel = h.world().create("panel");
    eng::Ref<eng::GameObject> handle(panel);
    std::vector<std::string> ran;
    // The handle is captured by value and turns false once the panel is destroyed. An unowned
    // callback gets no guard, so it has to make this check itself.
    eng::Callback<void()> reward = eng::unowned([&ran, handle] { ran.push_back(handle ? "shown" : "closed"); });
    EXPECT_FALSE(reward.hasOwner());
    reward();
    h.world().destroyImmediate(panel);
    reward();
    EXPECT_EQ(ran, (std::vector<std::string>{"shown", "closed"}));
    EXPECT_FALSE(reward.expired());

    eng::UiEvent<> event;
    event.addListener(eng::unowned([&ran] { ran.push_back("listener"); }));
    event.invoke();
    EXPECT_EQ(event.listenerCount(), 1);
    EXPECT_EQ(ran.back(), "listener");
}

TEST(UnownedCallback, APlainCallableConvertsAsUnownedAndAnEmptyOneNeverRuns) {
    int ran = 0;
    eng::Callback<void()> plain = [&] { ++ran; };
    plain();
    EXPECT_FALSE(plain.hasOwner());
    EXPECT_EQ(ran, 1);
    eng::Callback<void()> empty;
    // Calling an empty std::function would throw; an empty callback does nothing.
    empty(); // nothing to run
    EXPECT_TRUE(empty.expired());
    eng::Callback<void()> none = nullptr;
    EXPECT_FALSE(none);
}
