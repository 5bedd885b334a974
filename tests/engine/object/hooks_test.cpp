/*
 * Records the order of component hooks and the lifetime of object handles by building small trees,
 * driving frames by hand and comparing the recorded events with the exact expected list. Probe
 * components append "label.hook" to one shared log, and take() drains it between steps so that an
 * expectation covers only what happened since the previous drain. Activation hooks run at once
 * inside the call that causes them, while start and update wait for a frame. Raw pointers are used
 * while an object lives; a Ref is used where a test has to ask whether it is gone.
 */
#include <gtest/gtest.h>

#include "../probe.h"
#include "engine/scene/resources.h"
#include "engine/testing/harness.h"

using eng::testing::Harness;
using probe::events;

namespace {
using probe::fixtures;
// Moves the log out and leaves it empty. The log is a static shared by the tests in the process,
// so a bare take() before a step throws away setup noise.
std::vector<std::string> take() { return std::exchange(events(), {}); }
} // namespace

TEST(Hooks, TemplateRunsCreationEnableAndStartPerObjectInTreeOrder) {
    Harness h(fixtures());
    take();
    auto* panel = eng::Resources::instantiate("Prefabs/nested");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "panel(Clone)");
    // "hidden" is shown from inside panel's awake: its hooks run at once, nested.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"panel.awake", "hidden.awake", "hidden.enable", "panel.enable", "a.awake",
                                        "a.enable", "a1.awake", "a1.enable"}));
    // Start hooks run in the order the objects were enabled, so "hidden" comes before "panel", and
    // the whole start pass finishes before the first update.
    h.frames(1);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"hidden.start", "panel.start", "a.start", "a1.start", "hidden.update",
                                        "panel.update", "a.update", "a1.update"}));
    h.world().destroyImmediate(panel);
    auto ev = take();
    // Every object is disabled before anything is destroyed; the never-active one gets neither.
    ASSERT_EQ(ev.size(), 8u);
    // Only the two phases are checked here, four disables and then four destroys, not the order of
    // objects within a phase.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(ev[static_cast<size_t>(i)].find(".disable"), std::string::npos) << ev[static_cast<size_t>(i)];
    for (int i = 4; i < 8; ++i)
        EXPECT_NE(ev[static_cast<size_t>(i)].find(".destroy"), std::string::npos) << ev[static_cast<size_t>(i)];
    for (const auto& e : ev) EXPECT_EQ(e.find("off."), std::string::npos);
}

TEST(Hooks, DeactivationPropagatesAndReactivationDoesNotRepeatCreation) {
    Harness h(fixtures());
    auto* panel = eng::Resources::instantiate("Prefabs/nested");
    h.frames(1);
    take();
    panel->find("a")->setActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.disable", "a1.disable"}));
    EXPECT_FALSE(panel->find("a/a1")->activeInHierarchy());
    // The child's own flag stays true; only the effective state follows the parent. That is why
    // reactivating the parent alone brings a1 back.
    EXPECT_TRUE(panel->find("a/a1")->activeSelf());
    panel->find("a")->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.enable", "a1.enable"}));
    // This object has not been active before, so its awake runs now, on first activation, not at
    // instantiation.
    panel->find("off")->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"off.awake", "off.enable"}));
    h.frames(1);
    auto ev = take();
    // Only the first event matters: the late starter gets its start before any object updates in
    // that frame.
    EXPECT_EQ(ev.front(), "off.start");
}

TEST(Hooks, AHookMayDestroyASiblingDuringActivation) {
    Harness h(fixtures());
    auto* root = h.world().create("root");
    // The tree is assembled while inactive, so that no hook runs before the labels and
    // destroyOnEnable are set.
    root->setActive(false);
    auto* victim = h.world().create("victim", root);
    victim->addComponent<probe::HookProbe>()->label = "victim";
    auto* killer = root->addComponent<probe::HookProbe>();
    killer->label = "killer";
    killer->destroyOnEnable = victim;
    // The raw victim pointer dangles after the activation, so the check goes through a handle.
    eng::Ref<eng::GameObject> handle(victim);
    take();
    root->setActive(true);
    EXPECT_FALSE(handle);
    // The killer sits on the parent, so it is enabled before activation reaches the child. The
    // victim leaves no events at all because it was destroyed before its own awake.
    EXPECT_EQ(take(), (std::vector<std::string>{"killer.awake", "killer.enable"}));
    h.frames(2);
    EXPECT_EQ(root->childCount(), 0);
}

TEST(Hooks, DisabledComponentIsCreatedButNotEnabled) {
    Harness h(fixtures());
    auto* o = h.world().create("o");
    o->setActive(false);
    auto* p = o->addComponent<probe::HookProbe>();
    p->label = "p";
    p->setEnabled(false);
    take();
    o->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"p.awake"}));
    h.frames(1);
    // An active object is not enough: a disabled component gets neither start nor update.
    EXPECT_TRUE(take().empty());
    p->setEnabled(true);
    h.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"p.enable", "p.start", "p.update"}));
}

TEST(Handles, NullAfterDeferredDestroyAtFrameEndAndAtOnceWhenImmediate) {
    Harness h(fixtures());
    auto* a = h.world().create("a");
    auto* b = h.world().create("b");
    auto* child = h.world().create("child", a);
    eng::Ref<eng::GameObject> ra(a), rb(b), rchild(child);
    eng::Ref<probe::HookProbe> comp(b->addComponent<probe::HookProbe>());
    h.world().destroy(a);
    EXPECT_TRUE(ra) << "deferred destroy waits for the end of the frame";
    h.frames(1);
    EXPECT_FALSE(ra);
    // Destroying a parent takes its children along, and their handles turn null too.
    EXPECT_FALSE(rchild);
    h.world().destroyImmediate(b);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(comp);
    EXPECT_EQ(h.find("a"), nullptr);
    EXPECT_EQ(h.find("b"), nullptr);
}

TEST(Handles, DestroyingAComponentAloneKeepsItsObject) {
    Harness h(fixtures());
    auto* o = h.world().create("o");
    eng::Ref<probe::HookProbe> p(o->addComponent<probe::HookProbe>());
    p->label = "p";
    // The object is active, so awake and enable already ran inside addComponent, before the label
    // was set; this drops them.
    take();
    h.world().destroy(p.get());
    h.frames(1);
    EXPECT_FALSE(p);
    EXPECT_EQ(o->getComponent<probe::HookProbe>(), nullptr);
    // The destroy is deferred, so the component still gets its start and update in that last
    // frame.
    EXPECT_EQ(take(), (std::vector<std::string>{"p.start", "p.update", "p.disable", "p.destroy"}));
}
