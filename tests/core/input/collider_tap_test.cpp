/*
 * Feeds presses, moves and releases to sprites with box colliders and checks which ColiderEvent
 * callbacks run, how BoxButton changes its look while held, and how long a tap effect stays. Input
 * is read frame by frame, so the tests run frames after each step before they look at the result.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/input/BoxButton.h"
#include "core/input/ColiderEvent.h"
#include "core/input/sc_clickEffivt.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/image.h"

namespace {

struct Room : GameHarness {
    Room() { hideHomeMenu(); }
    eng::GameObject* sprite(const char* name, bool collider = true) {
        auto* o = world().create(name);
        o->transform().setSize({100, 100});
        if (collider) o->addComponent<eng::BoxCollider2D>();
        return o;
    }
};

} // namespace

TEST(ColliderTaps, NeedsABoxCollider) {
    Room game;
    game.allowContentWarnings(); // no collider on purpose
    auto* bare = game.sprite("bare", false);
    ColiderEvent::AddOnEvent(
        bare, [](eng::GameObject*) {}, "onClick");
    EXPECT_EQ(game.contentWarnings(),
              std::vector<std::string>{"(made in code): node \"bare\": 请添加BoxCollider 或 BoxCollider2D"});
    // A refused binding leaves no component behind on the object.
    EXPECT_EQ(bare->getComponent<ColiderEvent>(), nullptr);
}

TEST(ColliderTaps, ATapClicksAndALaterBindingReplaces) {
    Room game;
    auto* o = game.sprite("door");
    std::vector<std::string> ran;
    ColiderEvent::AddOnEvent(
        o, [&](eng::GameObject*) { ran.push_back("first"); }, "onClick");
    ColiderEvent::AddOnEvent(
        o, [&](eng::GameObject* g) { ran.push_back(g->name()); }, "onClick");
    // Event names are case-sensitive: "OnClick" is not the click event, so it neither runs nor
    // replaces the binding above.
    ColiderEvent::AddOnEvent(
        o, [&](eng::GameObject*) { ran.push_back("bad"); }, "OnClick");
    game.tapAt(10, 10);
    // One entry shows that the second "onClick" took the place of the first and was not added to
    // it.
    EXPECT_EQ(ran, (std::vector<std::string>{"door"}));
}

TEST(ColliderTaps, PressHoldAndDrag) {
    Room game;
    auto* o = game.sprite("lever");
    int press = 0, begin = 0, drag = 0, end = 0, click = 0;
    ColiderEvent::AddOnEvent(
        o, [&](eng::GameObject*) { ++press; }, "onPress");
    ColiderEvent::AddOnEvent(
        o, [&](eng::GameObject*) { ++begin; }, "onBeginDrag");
    ColiderEvent::AddOnEvent(
        o, [&](eng::GameObject*) { ++drag; }, "onDrag");
    ColiderEvent::AddOnEvent(
        o, [&](eng::GameObject*) { ++end; }, "onEndDrag");
    ColiderEvent::AddOnEvent(
        o, [&](eng::GameObject*) { ++click; }, "onClick");
    game.press(0, 0);
    game.frames(3);
    // The press callback repeats on each frame while the pointer is held, so work that should
    // happen once does not belong in it.
    EXPECT_GE(press, 3) << "held in place";
    game.move(20, 0);
    game.frames(3);
    game.move(30, 0);
    game.frames(3);
    EXPECT_EQ(begin, 1);
    // Only two moves were made, so at least four calls mean that dragging also repeats on frames
    // in which the pointer rests.
    EXPECT_GE(drag, 4);
    game.release(30, 0);
    game.frames(2);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(click, 0) << "moved and held longer than the click time";
    EXPECT_FALSE(o->getComponent<ColiderEvent>()->isPres);
}

TEST(ColliderTaps, AQuickPressThatMovesIsStillAClick) {
    Room game;
    auto* o = game.sprite("box");
    int click = 0;
    ColiderEvent::AddOnEvent(
        o, [&](eng::GameObject*) { ++click; }, "onClick");
    game.press(0, 0);
    game.frames(1);
    game.move(10, 0);
    game.frames(1);
    game.release(10, 0);
    game.frames(1);
    // The press lasts just a few frames. Time decides here, and a move of 10 does not turn a short
    // press into a drag that loses its click.
    EXPECT_EQ(click, 1);
}

TEST(BoxButtons, TintOrSwapWhilePressed) {
    Room game;
    auto* tint = game.sprite("tint");
    // The two buttons stand 400 apart and are 100 wide, so a press on one cannot reach the other.
    tint->transform().setLocalPosition({-200, 0, 0});
    auto* r1 = tint->addComponent<eng::SpriteRenderer>();
    tint->addComponent<BoxButton>()->btnType = BoxButton::BTN_TYPE::颜色改变;
    auto* swap = game.sprite("swap");
    swap->transform().setLocalPosition({200, 0, 0});
    auto* r2 = swap->addComponent<eng::SpriteRenderer>();
    r2->sprite = "ui/up";
    auto* b2 = swap->addComponent<BoxButton>();
    b2->btnType = BoxButton::BTN_TYPE::贴图改变;
    b2->clickedSprite = "ui/down";
    game.frames(1);

    game.press(-200, 0);
    game.frames(1);
    EXPECT_EQ(r1->color, (eng::Color{200 / 255.f, 200 / 255.f, 200 / 255.f, 1}));
    game.release(-200, 0);
    game.frames(1);
    EXPECT_EQ(r1->color, (eng::Color{1, 1, 1, 1}));

    game.press(200, 0);
    game.frames(1);
    EXPECT_EQ(r2->sprite, "ui/down");
    game.release(200, 0);
    game.frames(1);
    // The button is told only the pressed sprite; it has to remember "ui/up" by itself to put it
    // back.
    EXPECT_EQ(r2->sprite, "ui/up");
}

TEST(TapEffect, EachPressShowsAnEffectForOneSecond) {
    Room game;
    auto* bg = game.sprite("street");
    // Large enough to take both the press at (30, 20) and the later tap at (-100, 0).
    bg->transform().setSize({1136, 640});
    bg->addComponent<sc_clickEffivt>();
    game.frames(1);
    game.press(30, 20);
    game.frames(1);
    game.release(30, 20);
    game.frames(1);
    eng::GameObject* fx = game.find("Canvas_ui/clickEffect(Clone)");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().localPosition(), (eng::Vec3{30, 20, 0}));
    game.advance(0.5);
    game.tapAt(-100, 0);
    EXPECT_EQ(game.find("Canvas_ui")->childCount(), 3) << "Root and two effects";
    game.advance(0.6);
    // The first effect is now about 1.1 s old and gone; the second, about 0.6 s old, remains
    // beside Root. Another 0.5 s takes that one past its second too.
    EXPECT_EQ(game.find("Canvas_ui")->childCount(), 2);
    game.advance(0.5);
    EXPECT_EQ(game.find("Canvas_ui/clickEffect(Clone)"), nullptr);
}
