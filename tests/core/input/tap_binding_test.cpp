/*
 * Binds callbacks and named messages to UI nodes through the two event interfaces, then drives
 * them with simulated pointer input or direct widget changes. NewEventInterface takes a function,
 * while EventInterface takes a target node and a method name that reaches a component through its
 * reflected messages. In both cases the slot is chosen by a string, and the handler receives the
 * node that was bound. The tests pin down that a slot holds one handler, and that binding a widget
 * event clears the listeners the widget had before.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/input/EventInterface.h"
#include "core/input/NewEventInterface.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "tests/core/scene_data.h"

namespace {

// A panel that tells its buttons apart by the object it receives.
class ButtonPanel : public eng::Component {
public:
    // Names in order of arrival. A call without an object leaves "null" here, so it shows up in
    // the comparison instead of crashing.
    std::vector<std::string> got;
    static void reflect(eng::Reflect<ButtonPanel>& r) { r.message("Click", &ButtonPanel::Click); }
    void Click(eng::GameObject* tapped) { got.push_back(tapped ? tapped->name() : "null"); }
};
// The last test creates this component from scene data by its type name, so the type has to be
// registered.
ENG_REGISTER(ButtonPanel);

struct Ui : GameHarness {
    // The node gets an Image but no Button, so pointer events are tested on a bare node and a
    // widget is added only where a test needs one.
    eng::GameObject* button(const std::string& name, eng::Vec3 at) {
        auto* b = world().create(name, find("Canvas_ui/Root"));
        b->transform().setLocalPosition(at);
        b->addComponent<eng::Image>();
        return b;
    }
};

} // namespace

TEST(TapBinding, AClickReachesItsDelegateAndALaterBindingReplacesIt) {
    Ui game;
    auto* b = game.button("btn", {0, 0, 0});
    std::vector<std::string> ran;
    NewEventInterface::AddOnEvent(
        b, [&](eng::GameObject* g) { ran.push_back("first:" + g->name()); }, "onClick");
    NewEventInterface::AddOnEvent(
        b, [&](eng::GameObject* g) { ran.push_back("second:" + g->name()); }, "onClick");
    // Slot names are case sensitive: "onclick" must neither replace the "onClick" delegate nor run
    // beside it.
    NewEventInterface::AddOnEvent(
        b, [&](eng::GameObject*) { ran.push_back("bad"); }, "onclick");
    game.tap("Canvas_ui/Root/btn");
    EXPECT_EQ(ran, (std::vector<std::string>{"second:btn"}));
}

TEST(TapBinding, AMessageByNameCarriesTheTappedObject) {
    Ui game;
    auto* panel = game.world().create("panel", game.find("Canvas_ui/Root"));
    auto* handler = panel->addComponent<ButtonPanel>();
    auto* yes = game.button("yes", {-200, 0, 0});
    auto* no = game.button("no", {200, 0, 0});
    EventInterface::AddOnEvent(yes, panel, "Click", "onClick");
    EventInterface::AddOnEvent(no, panel, "Click", "onClick");
    // Tapping "no" also presses it, so this binding to a missing method is exercised. It must add
    // nothing to the list and must not stop the Click that follows.
    EventInterface::AddOnEvent(no, panel, "NoSuchMethod", "onDown");
    game.tap("Canvas_ui/Root/no");
    game.tap("Canvas_ui/Root/yes");
    EXPECT_EQ(handler->got, (std::vector<std::string>{"no", "yes"}));
}

TEST(TapBinding, PressAndHoldRunsDownOnceThenPressEveryFrameUntilUp) {
    Ui game;
    auto* b = game.button("walk", {0, 0, 0});
    int down = 0, press = 0, up = 0, exitSlot = 0;
    NewEventInterface::AddOnEvent(
        b, [&](eng::GameObject*) { ++down; }, "onDown");
    NewEventInterface::AddOnEvent(
        b, [&](eng::GameObject*) { ++exitSlot; }, "onPress");
    // Binding under this name replaces the "onPress" delegate above, which is why exitSlot must
    // stay 0 while press counts the held frames.
    NewEventInterface::AddOnEvent(
        b, [&](eng::GameObject*) { ++press; }, "OnPointerExit"); // the same slot
    NewEventInterface::AddOnEvent(
        b, [&](eng::GameObject*) { ++up; }, "onUp");
    game.press(0, 0);
    game.frames(1);
    game.move(400, 250); // off the node: still pressed
    game.frames(4);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(exitSlot, 0);
    // One frame on the node and four off it give at least five calls.
    EXPECT_GE(press, 5);
    const int held = press;
    game.release(400, 250);
    game.frames(3);
    EXPECT_EQ(up, 1);
    // The release may still let one last press through, but the frames after it must add no more.
    EXPECT_LE(press, held + 1);
    EXPECT_FALSE(NewEventInterface::Get(b)->isPress);
}

TEST(TapBinding, ANodeHiddenWhilePressedStopsCountingAsPressed) {
    Ui game;
    auto* b = game.button("walk", {0, 0, 0});
    int press = 0;
    NewEventInterface::AddOnEvent(
        b, [&](eng::GameObject*) { ++press; }, "onPress");
    game.press(0, 0);
    game.frames(2);
    // The pointer is never released here. Hiding the node has to end the press by itself, and
    // showing it again must not resume it.
    b->setActive(false);
    b->setActive(true);
    const int before = press;
    game.frames(5);
    EXPECT_EQ(press, before);
}

TEST(TapBinding, WidgetEventsReplaceEveryEarlierListener) {
    Ui game;
    auto* b = game.button("buy", {0, 0, 0});
    auto* button = b->addComponent<eng::Button>();
    int old = 0, now = 0;
    // Added directly on the widget, so this shows that binding also drops listeners it did not add
    // itself.
    button->onClick.addListener([&] { ++old; });
    NewEventInterface::AddOnEvent(
        b, [&](eng::GameObject*) { ++now; }, "ButtononClick");
    game.tap("Canvas_ui/Root/buy");
    EXPECT_EQ(old, 0);
    EXPECT_EQ(now, 1);
    auto* s = game.button("volume", {0, 200, 0})->addComponent<eng::Slider>();
    int changed = 0;
    NewEventInterface::AddOnEvent(
        &s->gameObject(), [&](eng::GameObject*) { ++changed; }, "onSliderChang");
    // No pointer is involved: the value change alone has to reach the bound handler.
    s->setValue(0.5f);
    EXPECT_EQ(changed, 1);
    // A widget event on a node without the widget binds nothing.
    auto* plain = game.button("plain", {300, 0, 0});
    NewEventInterface::AddOnEvent(
        plain, [&](eng::GameObject*) { ++now; }, "onEditEnd");
    EXPECT_EQ(plain->getComponent<NewEventInterface>(), nullptr);
}

namespace {
// Scene-data listeners that binding must drop.
class OldWiring : public eng::Component {
public:
    int calls = 0;
    static void reflect(eng::Reflect<OldWiring>& r) { r.message("Old", &OldWiring::Old); }
    void Old() { ++calls; }
};
ENG_REGISTER(OldWiring);
} // namespace

TEST(TapBinding, BindingAWidgetDropsItsSceneDataListenersAndSendsTheWidgetNode) {
    Ui game;
    eng::GameObject* panel =
        placeFromData(game, R"({"name": "soundPanel", "components": [{"type": "OldWiring"}, {"type": "ButtonPanel"}],
        "children": [
          {"name": "close", "transform": {"size": [100, 60]}, "components": [{"type": "Image"},
             {"type": "Button", "onClick": [{"target": ".", "method": "Old"}]}]},
          {"name": "music", "transform": {"position": [0, 200], "size": [220, 30]}, "components": [{"type": "Image"},
             {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.4,
              "onValueChanged": [{"target": ".", "method": "Old"}]}]}]})");
    ASSERT_NE(panel, nullptr);
    // The tree is placed as a scene root, but the tap below looks for it under the UI root, so it
    // has to move there first.
    panel->setParent(game.find("Canvas_ui/Root"), false);
    game.frames(1);
    auto* old = panel->getComponent<OldWiring>();
    auto* handler = panel->getComponent<ButtonPanel>();
    eng::GameObject* close = panel->findChild("close");
    eng::GameObject* music = panel->findChild("music");
    EventInterface::AddOnEvent(close, panel, "Click", "ButtononClick");
    EventInterface::AddOnEvent(music, panel, "Click", "onSliderChang");
    game.tap("Canvas_ui/Root/soundPanel/close");
    // The slider starts at 0.4, so 0.8 is a real change and raises its event.
    music->getComponent<eng::Slider>()->setValue(0.8f);
    EXPECT_EQ(old->calls, 0) << "the scene data's listeners are gone";
    // The names are those of the widget nodes, not "soundPanel", although the panel is the target
    // of the message.
    EXPECT_EQ(handler->got, (std::vector<std::string>{"close", "music"}));
}
