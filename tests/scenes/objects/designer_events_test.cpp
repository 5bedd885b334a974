// Designer events wired by scene data alone: a put operation's events and an interactive object's
// completion event run the calls listed under their own field names, after the code's listeners.
#include <memory>

#include "engine/scene/loader.h"
#include "engine/scene/resources.h"
#include "tests/scenes/items/item_level.h"
#include "scenes/items/putItem_op.h"
#include "scenes/items/putItem_op_canGet.h"

namespace {
// Ends in a slash so that test code can append "wired(Clone)/..." and get a full path from the
// canvas down.
constexpr const char* kPanel = "Canvas_scene/PanelRoot/";

// A put spot whose wrong-item and locked events complete "reaction", whose own completion in turn
// completes "echo"; each completion shows one marker.
constexpr const char* kWired = R"({
  "name": "wired",
  "children": [
    {"name": "op", "components": [{"type": "putItem_op", "useItems": "钥匙",
        "clickEvent": [{"target": "reaction", "method": "OtherCheck"}]}],
     "children": [{"name": "click", "transform": {"size": [200, 200]}, "components": [{"type": "Image"}]},
                  {"name": "itemRoot", "children": [{"name": "钥匙", "active": false}]}]},
    {"name": "locked", "transform": {"position": [300, 0]},
     "components": [{"type": "putItem_op_canGet", "useItems": "钥匙", "isCheck": true, "checkStringList": ["1,9"],
        "cantOPEvent": [{"target": "lockedReaction", "method": "OtherCheck"}]}],
     "children": [{"name": "btn", "children": [{"name": "1", "transform": {"size": [200, 200]}, "components": [{"type": "Image"}]}]},
                  {"name": "itemRoot", "children": [{"name": "1", "active": false, "children": [{"name": "钥匙", "active": false}]}]}]},
    {"name": "reaction", "components": [{"type": "baseGuizi", "完成后要打开的物体列表": ["shown"],
        "OverEvent": [{"target": "echo", "method": "OtherCheck"}]}]},
    {"name": "echo", "components": [{"type": "baseGuizi", "完成后要打开的物体列表": ["echoed"]}]},
    {"name": "lockedReaction", "components": [{"type": "baseGuizi", "完成后要打开的物体列表": ["lockedShown"]}]},
    {"name": "lockedShown", "active": false},
    {"name": "shown", "active": false},
    {"name": "echoed", "active": false}
  ]
})";

// Parses kWired into a template and hangs a live copy of it under the panel root. The copy is
// named "wired(Clone)", hence that segment in the tests' absolute paths, while find() on the
// returned object takes paths relative to it.
eng::GameObject& place(ItemLevel& game) {
    std::string error;
    auto tmpl = eng::Loader::buildTemplate(nlohmann::json::parse(kWired), "wired", error);
    EXPECT_NE(tmpl, nullptr) << error;
    eng::GameObject* o = eng::Resources::instantiate(*tmpl, game.find("Canvas_scene/PanelRoot"));
    // One frame runs before the object is handed out, so a test's first tap meets objects that
    // have already been through a frame.
    game.frames(1);
    return *o;
}
} // namespace

// Follows one tap through two links of wiring: the click event completes "reaction", whose
// OverEvent completes "echo". Each link is seen through the marker object it activates.
TEST(DesignerEvents, SceneDataWiresAPutOperationsEventsAndACompletionEvent) {
    ItemLevel game;
    eng::GameObject& wired = place(game);
    auto* op = wired.find("op")->getComponent<putItem_op>();
    ASSERT_NE(op, nullptr);
    // The count must be exactly one here, before the listener below is added: it is the single
    // call listed under "clickEvent" in the data.
    ASSERT_EQ(op->clickEvent.calls.size(), 1u) << "read under the field's own name";
    int heard = 0;
    // The wired call was read from the data before this listener was added, yet "shown" must still
    // be inactive when the listener runs. Listeners therefore precede wired calls whatever the
    // order in which they were added.
    op->clickEvent.addListener([&] {
        ++heard;
        EXPECT_FALSE(game.find(std::string(kPanel) + "wired(Clone)/shown")->activeSelf()) << "listeners run first";
    });

    // No item selected: the wrong-item event runs the code's listener and the wired call, which
    // completes "reaction"; its completion event completes "echo".
    game.tap(std::string(kPanel) + "wired(Clone)/op/click");
    game.advance(0.1);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(game.find(std::string(kPanel) + "wired(Clone)/shown")->activeSelf());
    // "echoed" can be reached through reaction's OverEvent alone, so this proves that a completion
    // started by a wired call fires its own wired calls too.
    EXPECT_TRUE(game.find(std::string(kPanel) + "wired(Clone)/echoed")->activeSelf());
    EXPECT_FALSE(game.find(std::string(kPanel) + "wired(Clone)/op/itemRoot/钥匙")->activeSelf()) << "nothing put";
}

// The holder's prerequisite "1,9" has no saved step in this fresh level, so the operation is
// refused and cantOPEvent fires in place of a put.
TEST(DesignerEvents, ALockedHolderRunsTheCallsWiredToItsLockedEvent) {
    ItemLevel game;
    eng::GameObject& wired = place(game);
    auto* locked = wired.find("locked")->getComponent<putItem_op_canGet>();
    ASSERT_NE(locked, nullptr);
    // With no call under clickEvent, "lockedShown" can become active through cantOPEvent alone.
    EXPECT_TRUE(locked->clickEvent.calls.empty());

    // The fitting item is selected on purpose: with a wrong one or none, the refusal could not be
    // put down to the unmet prerequisite.
    game.select("钥匙");
    game.tap(std::string(kPanel) + "wired(Clone)/locked/btn/1");
    game.advance(0.1);
    EXPECT_TRUE(game.find(std::string(kPanel) + "wired(Clone)/lockedShown")->activeSelf())
        << "the prerequisite is unmet: the wired call ran";
    EXPECT_FALSE(game.find(std::string(kPanel) + "wired(Clone)/locked/itemRoot/1")->activeSelf()) << "nothing put";
    EXPECT_EQ(game.selected(), game.find("Canvas_ui/Root/钥匙")) << "the item stays";
}

// Builds a one-component template for each row and compares whether the loader took the field. A
// rejected field shows as a null template with the reason in error.
TEST(DesignerEvents, EachDesignerEventIsReadUnderItsOwnNameAndNoOther) {
    ItemLevel game;
    struct Case {
        const char* type;
        const char* field;
        bool accepted;
    };
    const Case cases[] = {
        {"baseGuizi", "OverEvent", true},
        {"GetItem_op", "OverEvent", true},
        {"putItem_op", "clickEvent", true},
        {"putItem_op_xwj", "cantOPEvent", true},
        {"putItem_op_canGet", "clickEvent", true},
        {"putItem_op_new", "cantOPEvent", true},
        {"putItem_op_new", "clickEvent", false}, // the single put has no wrong-item event
        {"scenePanel_common", "valueChange1", true},
        {"scenePanel_common", "valueChange22", true},
        {"scenePanel_common", "valueChange7", false}, // there are no steps 7 to 9
        {"scenePanel_common", "valueChange23", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        // In these brace lists an object is a list of pairs, and one more level of braces makes an
        // array of it. So "children" and the event field each hold an array with a single object.
        nlohmann::json node = {{"name", "v"}, {"children", {{{"name", "target"}}}}};
        // The target child carries no component, so an accepted row also shows that building does
        // not depend on finding the method "Over3" there.
        node["components"] = {{{"type", c.type}, {c.field, {{{"target", "target"}, {"method", "Over3"}}}}}};
        std::string error;
        auto built = eng::Loader::buildTemplate(node, "test", error);
        EXPECT_EQ(built != nullptr, c.accepted) << error;
    }
}
