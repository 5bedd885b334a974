/*
 * Checks how a component's references to child nodes are filled from declared paths when its
 * object first wakes. Prefabs or hand-built trees supply the children, and a probe component holds
 * the references and notes what it already had in awake. The lookup happens once, so the tests
 * change activity and children around that moment. Warnings in the log show which missing children
 * matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../probe.h"
#include "engine/scene/resources.h"
#include "engine/testing/harness.h"

using eng::testing::Harness;

namespace {
using probe::fixtures;

// Counts matching warnings rather than just finding one, so an expected 1 also proves there was no
// repeat. The cast is there only to reach the log from a const harness.
int warningsWith(const Harness& h, std::string_view fragment) {
    auto lines = const_cast<Harness&>(h).log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.level == eng::LogLevel::Warning && l.text.find(fragment) != std::string::npos;
    }));
}
} // namespace

TEST(ChildRefs, FoundBeforeAwakeWithTheBaseClassesOnes) {
    Harness h(fixtures());
    auto* panel = eng::Resources::instantiate("Prefabs/children/full");
    ASSERT_NE(panel, nullptr);
    auto* c = panel->getComponent<probe::Children>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->closeAtAwake) << "the base class's child is there when awake runs";
    EXPECT_TRUE(c->targetAtAwake);
    EXPECT_EQ(c->closeBtn.get(), panel->findChild("return"));
    EXPECT_EQ(c->pass.get(), panel->findChild("pass"));
    EXPECT_EQ(c->target.get(), panel->find("root/target"));
    EXPECT_EQ(c->receiver.get(), panel->find("root/receiver")->getComponent<probe::Receiver>());
    EXPECT_EQ(c->parts[0].get(), panel->findChild("part1")) << "numbered children fill a list";
    EXPECT_EQ(c->parts[1].get(), panel->findChild("part2"));
    EXPECT_EQ(warningsWith(h, "Children"), 0);
}

TEST(ChildRefs, ResolvedOnceWhenTheObjectFirstWakes) {
    Harness h(fixtures());
    auto* panel = h.world().create("panel");
    // Inactive before the component is added, which puts off awake and leaves time to create the
    // child.
    panel->setActive(false);
    auto* c = panel->addComponent<probe::Children>();
    EXPECT_FALSE(c->closeBtn) << "nothing is looked up before awake";
    h.world().create("return", panel);
    panel->setActive(true);
    auto* first = panel->findChild("return");
    EXPECT_EQ(c->closeBtn.get(), first);

    // Later changes to the tree are not looked up again.
    panel->setActive(false);
    // Destroying the child empties the reference. The new child has the same name, so a second
    // lookup would have filled it again.
    h.world().destroyImmediate(first);
    auto* second = h.world().create("return", panel);
    panel->setActive(true);
    EXPECT_EQ(c->closeBtn.get(), nullptr);
    EXPECT_NE(second, nullptr);
}

TEST(ChildRefs, AValueSetInDataWinsOverThePath) {
    Harness h(fixtures());
    auto* set = eng::Resources::instantiate("Prefabs/children/set");
    // The second prefab carries no such value and shows the path still at work.
    auto* unset = eng::Resources::instantiate("Prefabs/children/full");
    ASSERT_NE(set, nullptr);
    ASSERT_NE(unset, nullptr);
    EXPECT_EQ(set->getComponent<probe::Children>()->target.get(), set->find("root/other"));
    EXPECT_EQ(unset->getComponent<probe::Children>()->target.get(), unset->find("root/target"));
}

TEST(ChildRefs, AMissingRequiredChildWarnsOnceNamingFileAndNodeAndAnOptionalOneIsSilent) {
    Harness h(fixtures());
    auto* room = eng::Resources::instantiate("Prefabs/children/nested");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(warningsWith(h, "Children"), 0) << "an inactive object is not looked into yet";
    auto* box = room->findChild("box");
    // The first activation wakes the box and does the lookup; the second must not warn again.
    box->setActive(true);
    box->setActive(false);
    box->setActive(true);
    auto* c = box->find("lock")->getComponent<probe::Children>();
    EXPECT_EQ(c->closeBtn.get(), nullptr);
    EXPECT_EQ(c->receiver.get(), nullptr);
    EXPECT_EQ(c->target.get(), nullptr);
    // The warning names the nested prefab's own file but gives the node's path from the root of
    // the whole instance.
    EXPECT_EQ(
        warningsWith(h, "Prefabs/children/bare.json: node \"room(Clone)/box/lock\": Children.closeBtn: no child \"return\""),
        1);
    // Here the child exists but lacks the component, which gets its own message.
    EXPECT_EQ(warningsWith(h, "Children.receiver: child \"root/receiver\" has no probe::Receiver"), 1);
    EXPECT_EQ(warningsWith(h, "Children.target"), 1);
    EXPECT_EQ(warningsWith(h, "Children.pass"), 0) << "an optional child is missing by design";
    EXPECT_EQ(warningsWith(h, "Children.parts"), 0);
}
