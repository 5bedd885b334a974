/*
 * Drives the button, slider, scroll rect and input field of one prefab through simulated taps and
 * drags, and checks their values, layout and events. Each test loads a fresh copy of the prefab,
 * finds widgets by path and acts through the harness or directly on the component. Calls wired in
 * the scene data end up in a receiver that appends to one string, while listeners added in code
 * write to local variables. The last tests cover the event type itself: order, owner lifetime,
 * argument passing and warnings.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "../probe.h"
#include "engine/scene/resources.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"

using eng::testing::Harness;

namespace {

// The harness is the first member, so it exists before the constructor body instantiates the
// prefab. Tests reach the nodes through the root or by full path, where the instance is named
// "widgets(Clone)".
struct Widgets {
    Harness h{probe::fixtures()};
    eng::GameObject* root = nullptr;
    probe::Receiver* receiver = nullptr;

    Widgets() {
        root = eng::Resources::instantiate("Prefabs/ui/widgets");
        // Throwing fails the test with a clear message instead of letting the next line
        // dereference null.
        if (!root) throw std::runtime_error("fixture did not load");
        receiver = root->find("receiver")->getComponent<probe::Receiver>();
        h.frames(1);
    }
    template <class T>
    T* widget(const char* path) {
        // The path must name an existing node, as the result of find is used unchecked. A missing
        // component comes back as null.
        return root->find(path)->getComponent<T>();
    }
};

} // namespace

TEST(Widgets, ButtonRunsItsWiredCallsAndListenersOnATap) {
    Widgets w;
    int clicks = 0;
    auto* button = w.widget<eng::Button>("ok");
    const int id = button->onClick.addListener([&] { ++clicks; });
    w.h.tap("widgets(Clone)/ok");
    EXPECT_EQ(clicks, 1);
    // The receiver's string accumulates, so it shows both the calls and their order.
    EXPECT_EQ(w.receiver->got, "ping;int:3;");

    button->onClick.removeListener(id);
    {
        // A listener bound to an owner is dropped with it.
        auto* owner = w.h.world().create("owner");
        // Adds 10 rather than 1, so a call that wrongly survived its owner would show up as 11 in
        // the check below.
        button->onClick.addListener(owner, [&] { clicks += 10; });
        w.h.world().destroyImmediate(owner);
    }
    w.h.tap("widgets(Clone)/ok");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST(Widgets, SliderFollowsPressAndDragAndReportsChanges) {
    Widgets w;
    auto* slider = w.widget<eng::Slider>("volume");
    auto* handle = w.root->find("volume/area/handle");
    auto* fill = w.root->find("volume/fillArea/fill");
    std::vector<float> seen;
    slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    EXPECT_FLOAT_EQ(slider->value, 5);
    EXPECT_FLOAT_EQ(handle->transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(fill->transform().size().x, 100);

    // Pressing the track beside the handle jumps there (whole numbers round).
    w.h.tapAt(50, 200);
    // The track runs from -100 to 100 for the range 0 to 10, so x = 50 gives (50 + 100) / 200 * 10
    // = 7.5, which rounds to 8.
    EXPECT_FLOAT_EQ(slider->value, 8);
    EXPECT_EQ(w.receiver->got, "float:80;");
    // 8 of 10 steps along 200 units, measured from -100, is 60.
    EXPECT_FLOAT_EQ(handle->transform().localPosition().x, 60);
    EXPECT_FLOAT_EQ(fill->transform().size().x, 160);
    // The fill grows from a fixed left edge: 160 wide and centred at -20, it still starts at -100.
    EXPECT_FLOAT_EQ(fill->transform().localPosition().x, -20);

    // Grabbing the handle off-centre keeps it under the finger; the drag clamps at the ends.
    w.h.drag({65, 200}, {-500, 200}, 4);
    // The grab at 65 is 5 units right of the handle's centre at 60, and the release lies far
    // beyond the left end.
    EXPECT_FLOAT_EQ(slider->value, 0);
    EXPECT_FLOAT_EQ(handle->transform().localPosition().x, -100);
    // The handle rests at -100 and is grabbed 5 units off-centre, so releasing at -35 puts it at
    // -40, which is value 3.
    w.h.drag({-95, 200}, {-35, 200}, 3); // +60 units = 3 steps of the 0..10 range
    EXPECT_FLOAT_EQ(slider->value, 3);

    const size_t before = seen.size();
    slider->setValue(3); // unchanged: no event
    // 42 is clamped to 10; that is the single event counted below.
    slider->setValue(42);
    EXPECT_FLOAT_EQ(slider->value, 10);
    EXPECT_EQ(seen.size(), before + 1);
    slider->setValueWithoutNotify(1);
    EXPECT_EQ(seen.size(), before + 1);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.1f);

    slider->interactable = false;
    // On an enabled slider this press would land near the top of the range, so a value still at 1
    // shows the press was ignored.
    w.h.tapAt(90, 200);
    EXPECT_FLOAT_EQ(slider->value, 1);
}

TEST(Widgets, ScrollRectDragsContentWithinBoundsAndBlocksTheClickUnderneath) {
    Widgets w;
    auto* scroll = w.widget<eng::ScrollRect>("list");
    auto* content = w.root->find("list/content");
    auto* item = w.root->find("list/content/item0");
    int itemClicks = 0;
    item->getComponent<eng::Button>()->onClick.addListener([&] { ++itemClicks; });
    std::vector<float> seen;
    scroll->onValueChanged.addListener([&](eng::Vec2 n) { seen.push_back(n.y); });

    // Content y runs from -200 (position 1, top) to 200 (position 0, bottom), so the position is
    // (200 - y) / 400 and the loaded content starts at y = 0.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    scroll->setVerticalNormalizedPosition(1); // top end shown
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, -200);
    EXPECT_EQ(seen, (std::vector<float>{1}));
    // The item sits 150 above the content's centre, so it is at -200 + 150 = -50.
    EXPECT_FLOAT_EQ(item->transform().position().y, -50);

    // Dragging from the item moves the content with the finger; the item gets no click.
    w.h.drag({0, -50}, {30, 50}, 4);
    // The finger rose 100 units, so the content goes from -200 to -100, and (200 + 100) / 400 =
    // 0.75. The 30 units sideways are dropped.
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, -100);
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, 0) << "horizontal scrolling is off";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
    EXPECT_EQ(itemClicks, 0);
    EXPECT_FALSE(scroll->isDragging());
    // One event from setting the position above, plus one for each of the four drag steps.
    EXPECT_EQ(seen.size(), 5u);

    // Clamped at the bottom end.
    w.h.drag({0, -150}, {0, 400}, 2);
    // Starting at -100, a rise of 550 would reach 450; the content stops at 200.
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, 200);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    // Scrolled out of the viewport, the item cannot be reached.
    scroll->setVerticalNormalizedPosition(0.5f);
    ASSERT_FLOAT_EQ(item->transform().position().y, 150);
    // The tap itself must report a failure here; the macro turns that expected failure into a pass
    // and checks its message.
    EXPECT_NONFATAL_FAILURE(w.h.tap("widgets(Clone)/list/content/item0"), "takes hits");
    EXPECT_FALSE(w.h.canTap("widgets(Clone)/list/content/item0"));
    w.h.tapAt(0, 150); // where the item is drawn, clipped
    EXPECT_EQ(itemClicks, 0);

    // The vertical 1 brings the item back to y = -50, inside the viewport, so the tap below
    // reaches it. The horizontal 0.3 has no effect.
    scroll->setNormalizedPosition({0.3f, 1});
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0) << "content fits across";
    w.h.tap("widgets(Clone)/list/content/item0");
    EXPECT_EQ(itemClicks, 1);
}

TEST(Widgets, ScrollRectShowsItsMoreMarkersWhileContentIsHiddenOnTheirSide) {
    Widgets w;
    auto* scroll = w.widget<eng::ScrollRect>("list");
    auto* content = w.root->find("list/content");
    auto* above = w.root->find("list/above");
    auto* below = w.root->find("list/below");
    // Reads each marker's own active flag, in the order above, below.
    auto shown = [&] { return std::pair{above->activeSelf(), below->activeSelf()}; };

    scroll->setVerticalNormalizedPosition(1); // the top end
    // Lets the scroll rect update its markers after the position was set from code. The drag
    // further down needs no such call, since it runs frames itself.
    w.h.frames(1);
    EXPECT_EQ(shown(), std::pair(false, true));
    scroll->setVerticalNormalizedPosition(0.5f);
    w.h.frames(1);
    EXPECT_EQ(shown(), std::pair(true, true));
    w.h.drag({0, -150}, {0, 400}, 2); // dragged to the bottom end
    EXPECT_EQ(shown(), std::pair(true, false));

    // Content that fits the viewport shows neither.
    content->transform().setSize({300, 150});
    w.h.frames(1);
    EXPECT_EQ(shown(), std::pair(false, false));
}

TEST(Widgets, InputFieldEditsAndReportsTheEndOfEditing) {
    Widgets w;
    auto* field = w.widget<eng::InputField>("name");
    auto* label = w.root->find("name/label")->getComponent<eng::Text>();
    auto* hint = w.root->find("name/hint");
    std::vector<std::string> ended, changed;
    field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    field->onValueChanged.addListener([&](const std::string& s) { changed.push_back(s); });
    EXPECT_TRUE(hint->activeSelf());

    // Typing: set the text and end the edit.
    field->setText("侦探abc");
    field->endEdit();
    // The limit here is 4: the five characters typed lose their last one, although the two Chinese
    // characters alone take six bytes in UTF-8.
    EXPECT_EQ(field->text, "侦探ab") << "limit counts characters";
    EXPECT_EQ(label->text, "侦探ab");
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(ended, (std::vector<std::string>{"侦探ab"}));
    EXPECT_EQ(w.receiver->got, "text:侦探ab;");

    // Pressing it focuses it; pressing elsewhere ends the edit.
    w.h.tap("widgets(Clone)/name");
    EXPECT_TRUE(field->isFocused());
    field->setText("");
    EXPECT_TRUE(hint->activeSelf());
    // Hits empty space, which is enough to end the edit and report the now empty text.
    w.h.tapAt(-500, -300);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"侦探ab", ""}));
    // The change event carries the text after the cut, never the longer string that was passed in.
    EXPECT_EQ(changed, (std::vector<std::string>{"侦探ab", ""}));

    field->interactable = false;
    w.h.tap("widgets(Clone)/name");
    EXPECT_FALSE(field->isFocused());
}

TEST(Widgets, KeyboardInputGoesToTheFieldBeingEdited) {
    Widgets w;
    auto* field = w.widget<eng::InputField>("name");
    std::vector<std::string> ended;
    field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    auto& engine = w.h.engine();
    // The field being edited is looked up per engine, and there is none until one is focused.
    EXPECT_EQ(eng::InputField::editing(engine), nullptr);
    EXPECT_FALSE(field->type("x")) << "not being edited";
    EXPECT_FALSE(eng::InputField::submit(engine));

    w.h.tap("widgets(Clone)/name");
    ASSERT_EQ(eng::InputField::editing(engine), field);
    EXPECT_TRUE(field->type("侦"));
    EXPECT_TRUE(field->type("探ab"));
    // The second piece would make five characters, so its last one is dropped, yet type still
    // returns true because the field took input.
    EXPECT_EQ(field->text, "侦探ab") << "cut to the limit";
    EXPECT_TRUE(field->erase());
    EXPECT_TRUE(field->erase());
    // The three calls remove b, a and 探 in turn. Erasing by byte would have left a broken
    // character instead.
    EXPECT_TRUE(field->erase());
    EXPECT_EQ(field->text, "侦") << "erases whole characters";
    EXPECT_TRUE(eng::InputField::submit(engine));
    EXPECT_EQ(ended, (std::vector<std::string>{"侦"}));
    EXPECT_FALSE(field->isFocused());
    w.h.tapAt(-500, -300);
    // Submitting already ended the edit, so a later press elsewhere must not report it a second
    // time.
    EXPECT_EQ(ended.size(), 1u) << "the edit ended once";

    w.h.tap("widgets(Clone)/name");
    EXPECT_TRUE(field->isFocused()) << "a press on the same field edits it again";
    // The field is still focused when it is disabled, so the refusals below come from the flag and
    // not from missing focus.
    field->interactable = false;
    EXPECT_FALSE(field->type("z")) << "a disabled field takes no input";
    EXPECT_FALSE(field->erase());
    EXPECT_EQ(field->text, "侦");
}

TEST(Widgets, AnEventRunsItsListenersThenItsWiredCallsAndDropsTheCallsOnceItsOwnerIsGone) {
    Widgets w;
    auto* button = w.widget<eng::Button>("ok");
    ASSERT_EQ(button->onClick.calls.size(), 2u) << "read from the scene data's \"onClick\" list";
    // Writes to the same string as the wired calls, so one comparison shows which ran first.
    button->onClick.addListener([&] { w.receiver->got += "listener;"; });
    button->click();
    EXPECT_EQ(w.receiver->got, "listener;ping;int:3;");

    // A listener that destroys the button at once leaves its wired calls out.
    w.receiver->got.clear();
    // The listener added above is still attached and runs first, which leaves "listener;" as the
    // only entry once the wired calls are skipped.
    button->onClick.addListener([&] { w.h.world().destroyImmediate(&button->gameObject()); });
    button->click();
    EXPECT_EQ(w.receiver->got, "listener;");

    // A one-value event hands its value to a call without an argument of its own; a bool as 0 or 1.
    eng::UiEvent<bool> flag;
    // This event belongs to no component, so its call is filled in by hand instead of coming from
    // scene data.
    eng::UiCall call;
    call.target = &w.receiver->gameObject();
    call.method = "SetInt";
    flag.calls.push_back(call);
    w.receiver->got.clear();
    flag.invoke(true);
    flag.invoke(false);
    EXPECT_EQ(w.receiver->got, "int:1;int:0;");
}

TEST(Widgets, AWiredCallItsTargetCannotTakeWarnsOnceNamingTheTemplateAndTheTarget) {
    Widgets w;
    eng::UiEvent<> event;
    eng::UiCall call;
    call.target = &w.receiver->gameObject();
    call.method = "NoSuchMethod";
    event.calls.push_back(call);
    event.invoke();
    // The second invoke is there to show that the same failing call does not warn again.
    event.invoke();
    std::vector<std::string> warnings;
    for (const auto& l : w.h.log().lines())
        if (l.level == eng::LogLevel::Warning) warnings.push_back(l.text);
    // Compares every warning in the log, so an unrelated one raised while the prefab loads would
    // fail this test as well.
    EXPECT_EQ(warnings,
              std::vector<std::string>{"Prefabs/ui/widgets.json: node \"" + w.receiver->gameObject().path() +
                                       "\": UI call \"NoSuchMethod\": no handler for it"});
}
