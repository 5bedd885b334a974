// The put operations made at run time over the sample level: flight timing, the state-name key,
// the tap lock while flying, the single put and the hammer the microscope keeps.
#include "engine/storage/prefs.h"
#include "tests/scenes/items/item_level.h"
#include "scenes/items/putItem_op.h"
#include "scenes/items/putItem_op_new.h"
#include "scenes/items/putItem_op_xwj.h"

namespace {
constexpr const char* kPanel = "Canvas_scene/PanelRoot";

// An operation on top of the views, with a "click" area and one hidden slot per item.
template <class T>
T& makeOp(ItemLevel& game, const std::string& name, std::initializer_list<const char*> slots, int* completions) {
    auto* o = game.world().create(name, game.find(kPanel));
    // Hidden before the component is added, so the test can fill in the fields before start()
    // activates the object and the hooks run.
    o->setActive(false);
    auto& op = *o->addComponent<T>();
    game.world().create("click", o)->addComponent<eng::Image>();
    // An empty list builds no itemRoot at all, which is how the single put below is set up.
    if (slots.size()) {
        auto* root = game.world().create("itemRoot", o);
        for (const char* item : slots) game.world().create(item, root)->setActive(false);
    }
    // The counter belongs to the test and is captured by pointer, so it must outlive the last
    // moment at which the event can fire.
    op.OverEvent.add([completions] { ++*completions; });
    return op;
}

void start(ItemLevel& game, eng::Component& op) {
    op.gameObject().setActive(true);
    // One frame lets the work that follows activation finish before the first tap.
    game.frames(1);
}

int flyingCopies(ItemLevel& game) {
    int n = 0;
    eng::GameObject& bar = game.get("Canvas_ui/Root/uiPanel/itemRoot");
    // Flying icons are recognised by their clone name alone, since the bar may hold other children
    // as well.
    for (int i = 0; i < bar.childCount(); ++i)
        if (bar.child(i)->name() == "daoju(Clone)") ++n;
    return n;
}
} // namespace

TEST(PutItemVariants, FlightShowsTheSlotAfterHalfASecondAndCompletesAtOnceOrAfterThePop) {
    for (bool animPut : {false, true}) {
        SCOPED_TRACE(animPut ? "animPut" : "no animPut");
        ItemLevel game;
        int done = 0;
        auto& op = makeOp<putItem_op>(game, "fly", {"钥匙"}, &done);
        op.useItems = "钥匙";
        op.putFlyAnim = true;
        op.animPut = animPut;
        // The key is appended to the item's name before the usual ending, so 钥匙 with "_2" is saved
        // as 钥匙_2 followed by 0. The "_20" in the entry is not the number twenty.
        op.putItem_itemKey = "_2";
        start(game, op);
        const std::string slot = std::string(kPanel) + "/fly/itemRoot/钥匙";

        game.select("钥匙");
        game.tap(std::string(kPanel) + "/fly/click");
        EXPECT_EQ(flyingCopies(game), 1) << "the icon flies under the bar";
        EXPECT_EQ(game.selected(), nullptr) << "used as the flight starts";
        EXPECT_EQ(game.stored("L11_PutItemState_钥匙_20"), "L11_PutItemState_钥匙_20|1") << "saved under name + key";
        // The entry without the key must stay absent, or two operations that take the same item
        // would share one state.
        EXPECT_EQ(game.stored("L11_PutItemState_钥匙0"), "-1");
        game.advance(0.4);
        EXPECT_FALSE(game.find(slot)->activeSelf());
        // The checks fall at 0.4 s and 0.55 s, on either side of the half second the flight takes.
        game.advance(0.15);
        EXPECT_TRUE(game.find(slot)->activeSelf());
        EXPECT_EQ(flyingCopies(game), 0);
        // Without the pop, completion comes with the landing. With it, completion is still open at
        // 0.55 s and done by 0.85 s.
        EXPECT_EQ(done, animPut ? 0 : 1);
        game.advance(0.3);
        EXPECT_EQ(done, 1);

        // Rebuilt from the name + key.
        game.world().destroyImmediate(&op.gameObject());
        // This operation reuses the name "fly", so the slot path finds the new object. The
        // reference op is dead once its object has been destroyed.
        auto& again = makeOp<putItem_op>(game, "fly", {"钥匙"}, &done);
        again.useItems = "钥匙";
        again.putItem_itemKey = "_2";
        start(game, again);
        // No tap came before this, so the slot can show only because the state was read from the
        // store.
        EXPECT_TRUE(game.find(slot)->activeSelf());
    }
}

TEST(PutItemVariants, FixedRepeatablePutIgnoresTapsWhileItsCopyFlies) {
    ItemLevel game;
    int done = 0;
    auto& op = makeOp<not_putItem_op_fix>(game, "fix", {"钥匙"}, &done);
    op.useItems = "钥匙";
    op.putFlyAnim = true;
    start(game, op);
    const std::string click = std::string(kPanel) + "/fix/click";
    auto* key = game.select("钥匙");
    const int clicks = game.sounds("music/btnCommon");

    game.tap(click);
    // isShowing is the lock: it holds from the tap that starts a flight until the copy lands, and
    // taps in between start nothing.
    EXPECT_TRUE(op.isShowing);
    game.tap(click);
    EXPECT_EQ(game.sounds("music/btnCommon"), clicks + 2) << "the sound still plays";
    EXPECT_EQ(flyingCopies(game), 1) << "no second flight";
    game.advance(0.6);
    EXPECT_FALSE(op.isShowing);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(game.selected(), key) << "never consumed";

    game.tap(click);
    game.advance(0.6);
    // Landing releases the lock without marking the put as finished, so the same key, still
    // selected, completes a second time.
    EXPECT_EQ(done, 2) << "puts again once landed";
}

TEST(PutItemVariants, SinglePutTakesAnItemContainingItsNameOnceAndRecordsItInTheOlderStore) {
    ItemLevel game;
    int done = 0;
    auto& op = makeOp<putItem_op_new>(game, "single", {}, &done);
    // The selected item's name has to contain this text, not the other way round: "old_key_2"
    // contains "key" and is taken, while "ke" does not and is refused.
    op.useItems = "key";
    op.CallObj = game.find(std::string(kPanel) + "/scene1");
    start(game, op);
    const std::string click = std::string(kPanel) + "/single/click";
    const int uses = game.sounds("music/useItem");

    game.select("ke");
    game.tap(click);
    EXPECT_EQ(done, 0) << "a name not containing the text is refused";

    game.select("old_key_2");
    game.tap(click);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(game.selected(), nullptr);
    EXPECT_EQ(game.sounds("music/useItem"), uses + 1);
    // The record goes to the preferences under the full name of the item used, "old_key_2", and
    // not under the text it was matched with.
    EXPECT_EQ(eng::Prefs::getInt("L1PutItemState_1old_key_2"), 1) << "level, the room's number, the item";

    game.select("key");
    game.tap(click);
    EXPECT_EQ(done, 1) << "done once";
    // The item matches, but the put is done, so it has to stay selected.
    EXPECT_NE(game.selected(), nullptr);
}

TEST(PutItemVariants, MicroscopeKeepsTheHammerAndUsesOtherItems) {
    ItemLevel game;
    int done = 0;
    auto& op = makeOp<putItem_op_xwj>(game, "xwj", {"g1_chuizi", "玻片"}, &done);
    op.useItems = "g1_chuizi,玻片";
    start(game, op);
    const std::string click = std::string(kPanel) + "/xwj/click";

    auto* hammer = game.select("g1_chuizi");
    // No time is advanced after the tap: without putFlyAnim the slot shows at once.
    game.tap(click);
    EXPECT_TRUE(game.find(std::string(kPanel) + "/xwj/itemRoot/g1_chuizi")->activeSelf());
    EXPECT_EQ(game.selected(), hammer) << "kept";
    EXPECT_EQ(game.stored("L11_PutItemState_g1_chuizi0"), "L11_PutItemState_g1_chuizi0|1") << "no key field";

    game.select("玻片");
    game.tap(click);
    EXPECT_EQ(game.selected(), nullptr) << "used";
    // The hammer's put leaves one slot hidden and does not complete; the second item fills the
    // last slot, which makes one completion in total.
    EXPECT_EQ(done, 1) << "every slot shown without flight";
}
