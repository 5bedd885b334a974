/*
 * Checks how local placement, scale and rotation combine through parents, and how reparenting
 * changes placement, sibling order and active state. Positions are compared with a small tolerance
 * because they pass through float matrix or trigonometric arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"

using eng::Vec3;
using eng::testing::Harness;

namespace {
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}
} // namespace

TEST(Transform, WorldPlacementThroughParents) {
    Harness h;
    auto* p = h.world().create("p");
    p->transform().setLocalPosition({100, 50, 0});
    p->transform().setLocalScale({2, 2, 1});
    p->transform().setLocalRotationZ(90);
    auto* c = h.world().create("c", p);
    c->transform().setLocalPosition({10, 0, 0});
    // The local (10, 0) is scaled by 2 to (20, 0), turned 90 degrees to (0, 20), then moved by
    // (100, 50), giving (100, 70).
    expectNear(c->transform().position(), {100, 70, 0});
    c->transform().setPosition({0, 0, 0});
    expectNear(c->transform().position(), {0, 0, 0});
    EXPECT_NEAR(c->transform().rotationZ(), 90, 1e-4);
    c->transform().setSize({10, 10});
    EXPECT_TRUE(c->transform().contains({9, 0})); // 20 by 20 in the world after the scale
    // The half width is 10 around the origin, so 9 is inside and 11 is not.
    EXPECT_FALSE(c->transform().contains({11, 0}));
}

TEST(Transform, SetParentKeepsWorldOrLocalPlacement) {
    Harness h;
    auto* a = h.world().create("a");
    a->transform().setLocalPosition({100, 0, 0});
    auto* b = h.world().create("b");
    b->transform().setLocalPosition({-50, 20, 0});
    b->transform().setLocalScale({0.5f, 0.5f, 1});
    auto* c = h.world().create("c", a);
    c->transform().setLocalPosition({10, 10, 0});
    c->setParent(b, true);
    expectNear(c->transform().position(), {110, 10, 0});
    // World (110, 10) less b's (-50, 20) is (160, -10); divided by the scale 0.5 that gives (320,
    // -20).
    expectNear(c->transform().localPosition(), {320, -20, 0});
    c->setParent(a, false);
    expectNear(c->transform().localPosition(), {320, -20, 0});
    // With false the local values stay, so the object jumps: 100 + 320 = 420.
    expectNear(c->transform().position(), {420, -20, 0});
}

TEST(Transform, ReattachingToTheSameParentMakesTheLastSibling) {
    Harness h;
    auto* p = h.world().create("p");
    auto* x = h.world().create("x", p);
    h.world().create("y", p);
    h.world().create("z", p);
    EXPECT_EQ(x->siblingIndex(), 0);
    // Setting the parent it already has is not a no-op: x moves behind y and z.
    x->setParent(p);
    EXPECT_EQ(x->siblingIndex(), 2);
    EXPECT_EQ(p->child(0)->name(), "y");
    x->transform().setAsFirstSibling();
    EXPECT_EQ(p->child(0), x);
}

TEST(Transform, RefusesCycles) {
    Harness h;
    auto* a = h.world().create("a");
    auto* b = h.world().create("b", a);
    b->transform().setParent(&b->transform());
    // Both calls are refused without effect, first an object under itself, then a parent under its
    // own child.
    a->setParent(b);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Transform, ActivationFollowsTheNewParent) {
    Harness h;
    auto* off = h.world().create("off");
    off->setActive(false);
    auto* o = h.world().create("o");
    o->setParent(off);
    EXPECT_FALSE(o->activeInHierarchy());
    o->setParent(nullptr);
    // The object's own flag was untouched under the inactive parent, so leaving it is enough to be
    // active again.
    EXPECT_TRUE(o->activeInHierarchy());
}
