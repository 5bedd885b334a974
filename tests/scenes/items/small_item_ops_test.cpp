/*
 * Tries small scene components one at a time, away from the level's own close-ups, and ends with
 * the limits of the gold sum. A test adds the component to an inactive object with make(), sets
 * its fields, then activates the object so that its hooks run with those fields. Some components
 * have acted by the time setActive(true) returns, while other tests run a frame first. The results
 * are read from the objects, the store, the log or the gold count.
 */
#include "engine/ui/text.h"
#include "tests/scenes/items/item_level.h"
#include "scenes/items/ChangeOtherItemState.h"
#include "scenes/items/GetItem_op_more.h"
#include "scenes/items/deleItem.h"
#include "scenes/items/judgeHasBaoshi.h"
#include "scenes/items/payMoney.h"
#include "scenes/items/putItem_op.h"
#include "core/state/GameManager.h"
#include "engine/storage/prefs.h"

#include <limits>

namespace {
// A component made at run time, fields set before its first hook.
template <class T>
T& make(ItemLevel& game, const std::string& name, eng::GameObject* parent) {
    auto* o = game.world().create(name, parent);
    // The object must be inactive before the component is added, or hooks could run with default
    // fields. The caller has to activate it once the fields are set.
    o->setActive(false);
    return *o->addComponent<T>();
}
} // namespace

TEST(SmallItemOps, GateCompletesOnlyWhileTheItemIsHeld) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        ItemLevel game;
        if (held) SQLManager::GetInstance().AddItem("钥匙", 1, 1);
        auto* room = game.find("Canvas_scene/PanelRoot/scene1");
        auto* opened = game.world().create("opened", room);
        opened->setActive(false);
        auto* fail = game.world().create("fail", room);
        fail->setActive(false);
        auto& gate = make<judgeHasBaoshi>(game, "gate", room);
        gate.checkItemName = "钥匙";
        gate.failTrans = fail;
        gate.完成后要打开的物体列表 = {opened};
        gate.gameObject().setActive(true);
        // No frame runs before these checks, so the gate has to decide during setActive(true).
        // With the item it opens the list and stays active; without it, it shows failTrans and
        // switches itself off.
        EXPECT_EQ(opened->activeSelf(), held);
        EXPECT_EQ(fail->activeSelf(), !held);
        EXPECT_EQ(gate.gameObject().activeSelf(), held);
    }
}

TEST(SmallItemOps, ItemMarkedTakenElsewhereLeavesTheRoomOnItsNextRebuild) {
    ItemLevel game;
    auto* loose = game.world().create("信封", game.find("Canvas_scene/PanelRoot/scene1/getItemRoot"));
    auto& mark = make<ChangeOtherItemState>(game, "mark", game.find("Canvas_scene/PanelRoot"));
    mark.itemName = "信封";
    mark.GameId = 1;
    mark.gameObject().setActive(true);
    game.frames(1);
    EXPECT_TRUE(SQLManager::GetInstance().GetGetItemState("信封", 1));
    // Changing rooms brings about the rebuild that applies the mark to the object already lying
    // there.
    game.tapView("scene1/btn_3");
    game.tapView("scene2/btn_9");
    // activeSelf() reads the object's own flag, so a hidden parent room would not satisfy this
    // check.
    EXPECT_FALSE(loose->activeSelf());
}

TEST(SmallItemOps, FadingTextRemovesItselfAfterFourSeconds) {
    ItemLevel game;
    auto& gone = make<deleItem>(game, "note", game.find("Canvas_ui/Root"));
    auto* text = gone.gameObject().addComponent<eng::Text>();
    // Starting at 0.2 makes the check for more than 0.9 prove that the component itself raised the
    // alpha.
    text->setAlpha(0.2f);
    // The Ref turns empty when the object is destroyed, so it can still be tested when a plain
    // reference would dangle.
    eng::Ref<eng::GameObject> note(&gone.gameObject());
    note->setActive(true);
    game.frames(1);
    EXPECT_GT(text->color.a, 0.9f);
    game.advance(3.5);
    ASSERT_TRUE(note);
    // 3.5 s and 0.6 s make 4.1 s, which puts the two checks on either side of the four-second
    // limit.
    game.advance(0.6);
    EXPECT_FALSE(note);
}

TEST(SmallItemOps, RepeatablePutTakesTheSameItemAgainAndNeverUsesIt) {
    ItemLevel game;
    auto* panel = game.find("Canvas_scene/PanelRoot");
    auto& op = make<putItem_op_cel>(game, "cel", panel);
    op.useItems = "钥匙";
    op.CallObjName = "scene1";
    auto* click = game.world().create("click", &op.gameObject());
    click->addComponent<eng::Image>();
    auto* root = game.world().create("itemRoot", &op.gameObject());
    game.world().create("钥匙", root)->setActive(false);
    int completions = 0;
    op.OverEvent.add([&] { ++completions; });
    op.gameObject().setActive(true);
    game.frames(1);
    for (int i = 0; i < 2; ++i) {
        // The kept slot is still alive, so select() returns the same one in the second round.
        auto* key = game.select("钥匙");
        game.tap("Canvas_scene/PanelRoot/cel/click");
        EXPECT_EQ(game.selected(), key) << "kept";
    }
    // Both completions are counted without an advance() after the taps, so this put does not need
    // the clock moved on to complete.
    EXPECT_EQ(completions, 2);
}

TEST(SmallItemOps, ShelfShowsEveryNamedItemNotYetTakenWhateverItsCount) {
    ItemLevel game;
    auto& shelf = make<GetItem_op_more>(game, "shelf", game.find("Canvas_scene/PanelRoot"));
    for (const char* mask : {"mask", "mask1", "mask2"})
        game.world().create("item", game.world().create(mask, &shelf.gameObject()));
    // The count covers only the first place although two names are set. The name in GetItemName2
    // must be enough to show the item under mask1, while mask2 has neither a name nor a place
    // within the count.
    shelf.itemCount = 1;
    shelf.GetItemName1 = "信封";
    shelf.GetItemName2 = "硬币";
    // The mark has to be in the store before the shelf is activated and reads it.
    SQLManager::GetInstance().ChangeGetItemState("信封", 1, true);
    shelf.gameObject().setActive(true);
    game.frames(1);
    EXPECT_FALSE(game.find("Canvas_scene/PanelRoot/shelf/mask/item")->activeSelf()) << "taken";
    EXPECT_TRUE(game.find("Canvas_scene/PanelRoot/shelf/mask1/item")->activeSelf()) << "named and still there";
    EXPECT_FALSE(game.find("Canvas_scene/PanelRoot/shelf/mask2/item")->activeSelf()) << "no name, beyond the count";
}

TEST(SmallItemOps, ANegativePriceIsRefusedAndGrantsNothing) {
    // The lowest int is tried as well because its negation does not fit in an int, so code that
    // flips the sign would overflow.
    for (const int price : {-50, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(price);
        ItemLevel game;
        game.allowContentWarnings(); // a negative price on purpose
        auto& gm = GameManager::GetInstance();
        const int before = gm.getGoldCount();
        auto* room = game.find("Canvas_scene/PanelRoot/scene1");
        auto& pay = make<payMoney>(game, "pay", room);
        pay.payCount = price;
        pay.gameObject().setActive(true);
        EXPECT_EQ(gm.getGoldCount(), before) << "a price below 0 is refused, not paid out";
        EXPECT_TRUE(game.log().contains("payCount " + std::to_string(price) + " refused; the default 0 is used"));
    }
}

TEST(SmallItemOps, GoldSumsSaturateAtTheIntLimits) {
    ItemLevel game;
    auto& gm = GameManager::GetInstance();
    eng::Prefs::setInt("goldCount", std::numeric_limits<int>::max() - 1);
    // setGoldCount() adds its argument to the current count. Max - 1 plus 100 would overflow and
    // must stop at max; below, min + 1 minus 100 must stop at min.
    gm.setGoldCount(100);
    EXPECT_EQ(gm.getGoldCount(), std::numeric_limits<int>::max());
    eng::Prefs::setInt("goldCount", std::numeric_limits<int>::min() + 1);
    gm.setGoldCount(-100);
    EXPECT_EQ(gm.getGoldCount(), std::numeric_limits<int>::min());
}
