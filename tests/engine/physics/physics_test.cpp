/*
 * Exercises 2D trigger contacts and pointer events on colliders, with probes that log each
 * callback as text. The trigger tests run one fixed step per frame, so a frame count is also a
 * count of contact checks. The pointer tests tap, press and move at world positions and check
 * which collider gets the events, with UI, hierarchy and sorting order deciding between
 * overlapping ones. take() empties the shared log, so each comparison covers just the steps since
 * the last call.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"

using eng::testing::Harness;
using Events = std::vector<std::string>;

namespace {

// A function-local static, created on first use and shared by all probes; the tests call take()
// early to drop what is left in it.
std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
}
Events take() { return std::exchange(log(), {}); }

// Records trigger contacts as "self.kind:otherTag".
struct ContactProbe : eng::Component {
    // Reads the other object's tag during the callback, so the other side must still exist when an
    // exit is reported.
    void rec(const char* kind, eng::Collider2D& other) {
        log().push_back(name() + "." + kind + ":" + other.gameObject().tag());
    }
    void onTriggerEnter2D(eng::Collider2D& o) override { rec("enter", o); }
    void onTriggerStay2D(eng::Collider2D& o) override { rec("stay", o); }
    void onTriggerExit2D(eng::Collider2D& o) override { rec("exit", o); }
};

struct MouseProbe : eng::Component, eng::MouseHandler {
    void rec(const char* what) { log().push_back(name() + "." + what); }
    void onMouseDown() override { rec("down"); }
    void onMouseUp() override { rec("up"); }
    void onMouseUpAsButton() override { rec("button"); }
    void onMouseDrag() override { rec("drag"); }
    void onMouseEnter() override { rec("enter"); }
    void onMouseExit() override { rec("exit"); }
};

// Places a box centred on pos with a ContactProbe beside it, so both sides of a contact are
// logged.
eng::GameObject* body(Harness& h, const char* name, const char* tag, eng::Vec2 pos, eng::Vec2 size, bool trigger) {
    auto* o = h.world().create(name);
    o->setTag(tag);
    o->transform().setLocalPosition({pos.x, pos.y, 0});
    auto* c = o->addComponent<eng::BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    o->addComponent<ContactProbe>();
    return o;
}

eng::testing::HarnessOptions oneStepPerFrame() {
    eng::testing::HarnessOptions o;
    // With any other frame time, a frame could hold no fixed step or several, and the event lists
    // would differ.
    o.frameTime = eng::Engine::kFixedStep;
    return o;
}

} // namespace

TEST(Triggers, EnterStayAndExitReachBothObjectsOverFixedSteps) {
    Harness h(oneStepPerFrame());
    take();
    body(h, "zone", "Zone", {0, 0}, {100, 100}, true);
    auto* player = body(h, "player", "Player", {300, 0}, {20, 20}, false);
    body(h, "wall", "Wall", {300, 0}, {50, 50}, false); // two solid colliders: no trigger contact
    take();

    h.frames(2);
    EXPECT_TRUE(take().empty());

    // The zone reaches to x 50, and the player, half 10 wide, begins at 45.
    player->transform().setLocalPosition({55, 0, 0}); // edges overlap by 5
    EXPECT_TRUE(take().empty()) << "checked in the fixed step, not at once";
    h.frames(1);
    EXPECT_EQ(take(), (Events{"zone.enter:Player", "player.enter:Zone"}));
    h.frames(2);
    // Two steps give two rounds of stay, each telling both objects.
    EXPECT_EQ(take(), (Events{"zone.stay:Player", "player.stay:Zone", "zone.stay:Player", "player.stay:Zone"}));

    // The player now begins at x 60, clear of the zone's edge at 50.
    player->transform().setLocalPosition({70, 0, 0});
    h.frames(1);
    EXPECT_EQ(take(), (Events{"zone.exit:Player", "player.exit:Zone"}));
    h.frames(1);
    EXPECT_TRUE(take().empty());

    // Deactivating an object inside the zone ends the contact at once.
    player->transform().setLocalPosition({0, 0, 0});
    h.frames(1);
    take();
    player->setActive(false);
    EXPECT_EQ(take(), (Events{"zone.exit:Player", "player.exit:Zone"}));
    h.frames(1);
    EXPECT_TRUE(take().empty());
    player->setActive(true);
    h.frames(1);
    // The contact was dropped with the deactivation, so it begins anew with enter, not stay.
    EXPECT_EQ(take(), (Events{"zone.enter:Player", "player.enter:Zone"}));
    EXPECT_EQ(h.engine().ext<eng::Physics2D>().contactCount(), 1);
}

TEST(Triggers, RotatedShapesAndACallbackThatDestroysTheOther) {
    Harness h(oneStepPerFrame());
    take();
    auto* zone = body(h, "zone", "Zone", {0, 0}, {100, 20}, true);
    zone->transform().setLocalRotationZ(45);
    // An unrotated box of 100 by 20 would reach x 50 and touch the coin. Turned by 45 degrees, its
    // centre line passes about 28 away, more than the roughly 17 that both half extents cover in
    // that direction.
    auto* coin = body(h, "coin", "Coin", {40, 0}, {10, 10}, false); // beside the rotated bar
    h.frames(1);
    EXPECT_TRUE(take().empty());
    // About 42 along the bar's axis, within its half length of 50; the unrotated box would miss
    // it.
    coin->transform().setLocalPosition({30, 30, 0}); // on its diagonal
    struct Collect : eng::Component {
        void onTriggerEnter2D(eng::Collider2D& other) override {
            if (other.gameObject().compareTag("Coin")) gameObject().world()->destroyImmediate(&other.gameObject());
        }
    };
    // Added after the zone's ContactProbe, so enter is logged before the coin is destroyed. The
    // coin never gets its own enter, but both sides still get the exit.
    zone->addComponent<Collect>();
    eng::Ref<eng::GameObject> coinRef(coin);
    h.frames(1);
    EXPECT_FALSE(coinRef);
    // The coin's destruction ends the contact like any deactivation.
    EXPECT_EQ(take(), (Events{"zone.enter:Coin", "zone.exit:Coin", "coin.exit:Zone"}));
    h.frames(2);
    EXPECT_TRUE(take().empty());
}

TEST(ColliderPointer, DownUpEnterExitOverCollidersAndUIBlocksThem) {
    Harness h;
    auto* room = h.world().create("room");
    auto* door = h.world().create("door", room);
    door->transform().setSize({100, 200});
    door->addComponent<eng::BoxCollider2D>();
    door->addComponent<MouseProbe>();
    auto* lamp = h.world().create("lamp", room);
    lamp->transform().setLocalPosition({300, 0, 0});
    lamp->addComponent<eng::BoxCollider2D>()->size = {50, 50};
    lamp->addComponent<MouseProbe>();
    take();

    h.tap("room/door");
    EXPECT_EQ(take(), (Events{"door.enter", "door.down", "door.drag", "door.up", "door.button"}));
    // Released over another collider: up, but not as a button.
    h.press(0, 0);
    // The press belongs to the door: it gets the drag and the up even though the pointer is now
    // over the lamp, which sees only an enter.
    h.release(300, 0);
    EXPECT_EQ(take(), (Events{"door.down", "door.drag", "door.exit", "lamp.enter", "door.up"}));

    // A UI panel over the door blocks it, as a finger would be.
    auto* ui = h.world().create("Canvas");
    auto* panel = h.world().create("panel", ui);
    panel->transform().setSize({120, 120});
    panel->addComponent<eng::Image>();
    // The pointer leaves the lamp, yet the door gets no enter because the panel lies above it.
    h.move(0, 0);
    EXPECT_EQ(take(), (Events{"lamp.exit"}));
    // tap() itself fails the test when its target is covered; the macro expects that failure and
    // its text, so this test still passes.
    EXPECT_NONFATAL_FAILURE(h.tap("room/door"), "covered by \"Canvas/panel\"");
    h.tapAt(0, 0);
    EXPECT_TRUE(take().empty());
    // The panel ends at y 60 and the door at y 100, so y 90 hits the door alone.
    h.tapAt(0, 90); // the door's top, outside the panel
    EXPECT_EQ(take(), (Events{"door.enter", "door.down", "door.drag", "door.up", "door.button"}));
    EXPECT_EQ(h.pointer().colliderAt({0, 0}), nullptr);
    EXPECT_EQ(h.pointer().colliderAt({0, 90}), door->getComponent<eng::BoxCollider2D>());
}

TEST(ColliderPointer, TheTopmostColliderGetsThePress) {
    Harness h;
    auto* back = h.world().create("back");
    back->addComponent<eng::BoxCollider2D>()->size = {200, 200};
    back->addComponent<MouseProbe>();
    auto* front = h.world().create("front", back);
    front->addComponent<eng::BoxCollider2D>()->size = {50, 50};
    front->addComponent<MouseProbe>();
    // A separate root made last, so only the sorting order of -1 puts it below the other two.
    auto* sprite = h.world().create("sprite");
    sprite->addComponent<eng::BoxCollider2D>()->size = {20, 20};
    sprite->addComponent<eng::SpriteRenderer>()->sortingOrder = -1;
    auto& physics = h.engine().ext<eng::Physics2D>();
    EXPECT_EQ(physics.pick({0, 0}), front->getComponent<eng::BoxCollider2D>()) << "children above parents";
    // Picking chooses one collider, but the point query returns all three, whatever their order.
    EXPECT_EQ(physics.overlapPointAll({0, 0}).size(), 3u);
    sprite->getComponent<eng::SpriteRenderer>()->sortingOrder = 1;
    EXPECT_EQ(physics.pick({0, 0}), sprite->getComponent<eng::BoxCollider2D>()) << "sorting order first";
    // Outside the two smaller boxes, whose half sizes are 25 and 10, and inside the large one with
    // 100.
    EXPECT_EQ(physics.pick({90, 90}), back->getComponent<eng::BoxCollider2D>());
    EXPECT_EQ(physics.pick({150, 0}), nullptr);
}

TEST(Triggers, AHandlerRemovingItselfSkipsNoNeighbour) {
    Harness h(oneStepPerFrame());
    struct OneShot : eng::Component {
        // Shrinks the zone's component list while the contact is being delivered to it.
        void onTriggerEnter2D(eng::Collider2D&) override { gameObject().world()->destroyImmediate(this); }
    };
    // Built by hand because body() would add ContactProbe first; OneShot has to stand before it,
    // so that a skipped neighbour would show as a missing zone.enter line.
    auto* zone = h.world().create("zone");
    zone->setTag("Zone");
    auto* c = zone->addComponent<eng::BoxCollider2D>();
    c->size = {100, 100};
    c->isTrigger = true;
    zone->addComponent<OneShot>();
    zone->addComponent<ContactProbe>();
    body(h, "player", "Player", {0, 0}, {20, 20}, false);
    take();
    h.frames(1);
    EXPECT_EQ(take(), (Events{"zone.enter:Player", "player.enter:Zone"}));
    EXPECT_EQ(zone->getComponent<OneShot>(), nullptr);
}
