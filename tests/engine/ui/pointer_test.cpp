#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "ui_probe.h"

using eng::Vec2;
using eng::testing::Harness;
using Events = std::vector<std::string>;
using namespace uiprobe;

namespace {

// Canvas/panel (click recorder) holding a button; a cover beside it.
struct PanelScene {
    eng::GameObject* root;
    eng::GameObject* panel;
    eng::GameObject* btn;
    eng::Button* button;
    ClickCounter* panelClicks;
    int clicks = 0;

    explicit PanelScene(Harness& h) {
        root = canvas(h.world(), "Canvas");
        panel = box(h.world(), "panel", root, {0, 0}, {400, 300});
        panelClicks = panel->addComponent<ClickCounter>();
        // The panel spans x -200..200 and y -150..150 around the origin; the button inside it
        // spans x 60..140 and y 30..70.
        btn = box(h.world(), "btn", panel, {100, 50}, {80, 40});
        button = btn->addComponent<eng::Button>();
        // The listener keeps a pointer to this scene, so the scene must not be copied or moved
        // while the button can still be clicked.
        button->onClick.addListener([this] { ++clicks; });
    }
};

} // namespace

TEST(Pointer, ButtonInsideATappablePanelFiresOnceAndThePanelDoesNot) {
    Harness h;
    PanelScene s(h);
    h.tap("Canvas/panel/btn");
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.panelClicks->clicks, 0);

    h.tapAt(-150, -100); // the panel outside the button
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.panelClicks->clicks, 1);

    // A button that is not interactable still takes the click, so the panel gets nothing either.
    s.button->interactable = false;
    h.tap("Canvas/panel/btn");
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.panelClicks->clicks, 1);

    s.button->interactable = true;
    // With its listeners gone the button can be tapped again without a failure, but nothing counts
    // the click.
    s.button->onClick.removeAllListeners();
    h.tap("Canvas/panel/btn");
    EXPECT_EQ(s.clicks, 1);
}

TEST(Pointer, TapRefusesWhatAPlayerCouldNotReach) {
    Harness h;
    PanelScene s(h);
    auto* cover = box(h.world(), "cover", s.root, {100, 50}, {30, 30}); // over the button's centre
    auto* hidden = box(h.world(), "hidden", s.root, {-300, 0}, {50, 50});
    hidden->addComponent<ClickCounter>();
    hidden->setActive(false);
    auto* ghost = box(h.world(), "ghost", s.root, {300, 200}, {50, 50});
    ghost->getComponent<eng::Image>()->raycastTarget = false;

    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& c : {Case{"Canvas/panel/btn", "covered by \"Canvas/cover\""}, Case{"Canvas/hidden", "is inactive"},
                          Case{"Canvas/nothing", "no object at"}, Case{"Canvas/ghost", "takes hits at its centre"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(h.canTap(c.path));
        EXPECT_NONFATAL_FAILURE(h.tap(c.path), c.reason);
    }
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.panelClicks->clicks, 0);

    // Pressing there as a player anyway reaches the cover, not the button.
    h.tapAt(100, 50);
    EXPECT_EQ(s.clicks, 0);

    cover->setActive(false);
    EXPECT_TRUE(h.canTap("Canvas/panel/btn"));
    // A child's raycast target under the centre makes a node tappable even without its own.
    s.btn->getComponent<eng::Image>()->raycastTarget = false;
    box(h.world(), "label", s.btn, {0, 0}, {20, 20});
    h.tap("Canvas/panel/btn");
    EXPECT_EQ(s.clicks, 1);
}

TEST(Pointer, UpAndDragGoToTheObjectThatGotTheDownWhereverItIsReleased) {
    Harness h;
    auto* root = canvas(h.world(), "Canvas");
    box(h.world(), "a", root, {-200, 0}, {100, 100})->addComponent<Recorder>();
    box(h.world(), "b", root, {200, 0}, {100, 100})->addComponent<Recorder>();
    take();

    h.drag({-200, 0}, {200, 0}, 2);
    EXPECT_EQ(take(), (Events{"a.enter", "a.down", "a.exit", "a.begin", "a.drag", "b.enter", "a.drag", "a.up", "a.end"}));

    // A release far away is a drag too (no click), with the whole move as one step.
    h.press(-200, 0);
    h.release(200, 0);
    EXPECT_EQ(take(), (Events{"b.exit", "a.enter", "a.down", "a.exit", "b.enter", "a.begin", "a.drag", "a.up", "a.end"}));

    // A small wobble on the same object is still a click.
    h.press(200, 0);
    h.move(202, 1);
    h.release(202, 1);
    EXPECT_EQ(take(), (Events{"b.down", "b.up", "b.click"}));

    // Without a drag handler: pressed on one, released on another is no click for either.
    auto* c = box(h.world(), "c", root, {-200, 200}, {100, 100})->addComponent<ClickCounter>();
    auto* d = box(h.world(), "d", root, {200, 200}, {100, 100})->addComponent<ClickCounter>();
    h.press(-200, 200);
    h.release(200, 200);
    EXPECT_EQ(c->clicks + d->clicks, 0);
    h.press(-200, 200);
    h.move(-180, 180);
    h.release(-180, 180);
    EXPECT_EQ(c->clicks, 1);
}

TEST(Pointer, EventsGoToTheNearestAncestorHandlingThemAndPartsOfOneHandlerShareHover) {
    Harness h;
    auto* root = canvas(h.world(), "Canvas");
    auto* panel = box(h.world(), "panel", root, {0, 0}, {400, 200});
    // The only handler in this tree; left, right and icon have images to be hit but pass their
    // events up to it.
    panel->addComponent<Recorder>();
    box(h.world(), "left", panel, {-100, 0}, {100, 100});
    auto* right = box(h.world(), "right", panel, {100, 0}, {100, 100});
    box(h.world(), "icon", right, {0, 0}, {50, 50});
    take();

    h.move(-100, 0);
    // Left ends at x = -50 and right begins at x = 50, but both belong to the panel's handler, so
    // no exit and second enter may appear between them.
    h.move(100, 0);
    h.move(100, 10); // onto the icon, still the same handler
    EXPECT_EQ(take(), (Events{"panel.enter"}));
    h.tapAt(100, 0);
    EXPECT_EQ(take(), (Events{"panel.down", "panel.up", "panel.click"}));
    // Outside the panel there is just the canvas root, which has no image, so the pointer is over
    // no UI.
    h.move(500, 300);
    EXPECT_EQ(take(), (Events{"panel.exit"}));
    EXPECT_FALSE(h.pointer().isPointerOverUI());
    h.move(-100, 0);
    EXPECT_TRUE(h.pointer().isPointerOverUI());
}

TEST(Pointer, CanvasSortOrderBeatsTreeOrder) {
    Harness h;
    auto* high = canvas(h.world(), "high", 5);
    auto* low = canvas(h.world(), "low", 0); // later in tree order
    box(h.world(), "top", high, {0, 0}, {100, 100});
    box(h.world(), "under", low, {0, 0}, {300, 300});
    auto* nested = box(h.world(), "nestedHigher", low, {100, 100}, {60, 60});
    nested->addComponent<eng::Canvas>()->sortOrder = 9;
    box(h.world(), "plain", nullptr, {0, 0}, {1000, 1000}); // no canvas: order 0, last root

    // At the origin top, under and plain overlap; top wins with order 5 although its root comes
    // first in the tree.
    EXPECT_EQ(h.pointer().raycast({0, 0}), h.find("high/top"));
    // A canvas on an inner node counts for that node: its 9 beats the 0 of low, which it sits in,
    // and the 0 of plain.
    EXPECT_EQ(h.pointer().raycast({100, 100}), h.find("low/nestedHigher"));
    EXPECT_EQ(h.pointer().raycast({-120, -120}), h.find("plain")) << "same order: later in tree draws above";
    EXPECT_FALSE(h.canTap("low/under"));
    EXPECT_TRUE(h.canTap("high/top"));

    // Top now has the lowest order. Plain and under are tied at 0, and plain, as the later root,
    // is on top until it is switched off.
    high->getComponent<eng::Canvas>()->sortOrder = -1;
    EXPECT_EQ(h.pointer().raycast({0, 0}), h.find("plain"));
    h.find("plain")->setActive(false);
    EXPECT_EQ(h.pointer().raycast({0, 0}), h.find("low/under"));
    high->getComponent<eng::Canvas>()->setEnabled(false); // no canvas in effect: order 0, earlier root
    EXPECT_EQ(h.pointer().raycast({0, 0}), h.find("low/under"));
}

TEST(Pointer, HitRectFollowsTheWorldPlacement) {
    Harness h;
    auto* root = canvas(h.world(), "Canvas");
    auto* arm = h.world().create("arm", root);
    arm->transform().setLocalPosition({200, 100, 0});
    arm->transform().setLocalRotationZ(90);
    arm->transform().setLocalScale({2, 2, 1});
    // Scaling by 2 turns the offset (10, 0) into (20, 0), and the quarter turn makes that (0, 20),
    // added to the arm's (200, 100).
    box(h.world(), "bar", arm, {10, 0}, {40, 10}); // world: centre (200, 120), 20 wide, 80 tall
    // The bar covers x 190..210 and y 80..160, so (200, 155) is in it and (215, 120) is not. If
    // the rotation were ignored, both answers would be the other way round.
    EXPECT_EQ(h.pointer().raycast({200, 155}), h.find("Canvas/arm/bar"));
    EXPECT_EQ(h.pointer().raycast({215, 120}), nullptr);
    EXPECT_TRUE(h.canTap("Canvas/arm/bar"));
}

namespace {
struct Held : eng::Component, eng::IPointerHeldHandler {
    // Number of held calls so far; the test compares it with the number of frames since the press.
    int held = 0;
    void onPointerHeld(const eng::PointerEvent&) override { ++held; }
};
// Records the frame phase in which input arrives, against its own updates.
struct PhaseProbe : eng::Component, eng::IPointerDownHandler {
    void onPointerDown(const eng::PointerEvent&) override { log().push_back("down"); }
    void fixedUpdate() override { log().push_back("fixed"); }
    void update() override { log().push_back("update"); }
};
} // namespace

TEST(Pointer, InputIsHandledAtTheStartOfTheNextFrameAndHeldEveryFrame) {
    eng::testing::HarnessOptions o;
    o.frameTime = 0.02;
    Harness h(o);
    auto* root = canvas(h.world(), "Canvas");
    auto* b = box(h.world(), "b", root, {0, 0}, {100, 100});
    auto* held = b->addComponent<Held>();
    b->addComponent<PhaseProbe>();
    // Lets the new components run one frame, so that their first updates can be dropped from the
    // log.
    h.frames(1);
    take();

    // Goes to the pointer directly, because the test needs to look at the log before a frame has
    // handled the press.
    h.pointer().press({0, 0});
    EXPECT_TRUE(take().empty()) << "queued until the next frame";
    h.frames(1);
    EXPECT_EQ(take(), (Events{"down", "fixed", "update"}));
    h.frames(3);
    // The frame that handled the press counts too: 1 + 3 = 4.
    EXPECT_EQ(held->held, 4);
    h.release(0, 0);
    h.frames(2);
    // Neither the release nor the frames after it may add a held call.
    EXPECT_EQ(held->held, 4);
}

TEST(Pointer, AHandlerMayDestroyWhatItWasCalledOn) {
    Harness h;
    auto* root = canvas(h.world(), "Canvas");
    auto* b = box(h.world(), "b", root, {0, 0}, {100, 100});
    auto* button = b->addComponent<eng::Button>();
    // Destroying b also destroys the button whose event is running this listener, so the call is
    // the last thing the lambda does.
    button->onClick.addListener([&h, b] { h.world().destroyImmediate(b); });
    b->addComponent<Recorder>(); // after the button: never reached once b is gone
    take();
    h.tap("Canvas/b");
    EXPECT_EQ(h.find("Canvas/b"), nullptr);
    EXPECT_EQ(take(), (Events{"b.enter", "b.down", "b.up"}));
    // Nothing is asserted here: the pointer must get through another tap and two frames although
    // the object it last hovered and pressed no longer exists.
    h.tapAt(0, 0);
    h.frames(2);
}

TEST(Pointer, AButtonCoveredWhileHeldGetsNoClickOnRelease) {
    Harness h;
    PanelScene s(h);
    h.press(100, 50);
    // A modal opens over the whole screen while the button is held; the pointer does not move.
    auto* modal = box(h.world(), "modal", canvas(h.world(), "Modal", 10), {0, 0}, {1136, 640});
    auto* modalClicks = modal->addComponent<ClickCounter>();
    h.release(100, 50);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.panelClicks->clicks, 0);
    EXPECT_EQ(modalClicks->clicks, 0) << "the cover did not get the down either";

    modal->setActive(false);
    h.tap("Canvas/panel/btn");
    EXPECT_EQ(s.clicks, 1);
}

namespace {
// Takes one click and removes itself.
struct OneShot : eng::Component, eng::IPointerClickHandler {
    // Removes the component and leaves its object in place, while the pointer is still handing the
    // click to the object's handlers.
    void onPointerClick(const eng::PointerEvent&) override { gameObject().world()->destroyImmediate(this); }
};
} // namespace

TEST(Pointer, AHandlerRemovingItselfSkipsNoNeighbour) {
    Harness h;
    auto* root = canvas(h.world(), "Canvas");
    auto* b = box(h.world(), "b", root, {0, 0}, {100, 100});
    // Must be added before the counter: its removal shifts the components behind it, and a walk by
    // position would then step over the next one.
    b->addComponent<OneShot>();
    auto* after = b->addComponent<ClickCounter>();
    h.tap("Canvas/b");
    EXPECT_EQ(after->clicks, 1);
    EXPECT_EQ(b->getComponent<OneShot>(), nullptr);
}
