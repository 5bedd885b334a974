/*
 * Checks the inventory bar from picking an item up to spending its last use. An item given through
 * the scene manager is recorded in the store at once, flies to the bar as a copy of the picked
 * node and takes the first free slot, whose node is then named after it. Using it lowers the count
 * in the store, and the last use removes the slot, the selection and the name label and closes the
 * gap. Store, scene list and slots therefore have to agree after each step. A restart rebuilds the
 * bar from the store alone. Flights and slides take simulated time, so a test must advance past
 * them before it reads the result.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/input/EventInterface.h"
#include "core/store/SQLManager.h"
#include "engine/ui/text.h"
#include "tests/scenes/hud/hud_fixture.h"

using hud::Level;
using Names = std::vector<std::string>;

namespace {
// A free slot is a node named "item", and a taken one carries the item's name, which is also how
// slotPath finds it. Six slots exist even when nothing is held.
const Names kEmpty6{"item", "item", "item", "item", "item", "item"};

// The flying copies of picked nodes still under the HUD.
int flyingCopies(Level& game) {
    // Looks only at direct children of the HUD and goes by the "(Clone)" in the name. A popup
    // opened under the HUD carries the same suffix and would be counted too, so call this with
    // none open.
    int n = 0;
    eng::GameObject& h = game.get(hud::kHud);
    for (int i = 0; i < h.childCount(); ++i)
        if (h.child(i)->name().find("(Clone)") != std::string::npos) ++n;
    return n;
}
// The texts of the item-name labels the HUD shows.
Names itemLabels(Level& game) {
    // Inactive labels are left out, so an empty result can mean that there is no label or only
    // hidden ones.
    Names out;
    eng::GameObject& root = game.get(std::string(hud::kHud) + "/itemName/root");
    for (int i = 0; i < root.childCount(); ++i)
        if (root.child(i)->activeInHierarchy()) out.push_back(root.child(i)->getComponent<eng::Text>()->text);
    return out;
}
} // namespace

TEST(InventoryBar, PickedItemsFlyInAndTakeSlotsInOrderOfArrival) {
    Level game;
    ASSERT_TRUE(uiManager::instance);
    EXPECT_EQ(game.slotNames(), kEmpty6);

    game.give("钥匙");
    game.advance(0.3);
    game.give("信封", 2);
    game.advance(0.3);
    game.give("硬币");
    EXPECT_EQ(flyingCopies(game), 3);
    EXPECT_EQ(game.slotNames(), kEmpty6) << "nothing lands before its flight ends";
    EXPECT_EQ(SQLManager::GetInstance().GetItemCount("信封"), 2) << "the store records the item at once";

    // Now 1.7, 1.4 and 1.1 seconds have passed since the three gifts, so even the last one has
    // landed. Before this they were all in the air together, which is what puts the order of
    // arrival to the test.
    game.advance(1.1);
    EXPECT_EQ(flyingCopies(game), 0);
    EXPECT_EQ(game.slotNames(), (Names{"钥匙", "信封", "硬币", "item", "item", "item"}));
    EXPECT_EQ(game.scenes().itemList, (Names{"钥匙", "信封", "硬币"}));
    EXPECT_EQ(game.icon(0), "item1/钥匙");
    EXPECT_EQ(game.icon(1), "item1/信封");
    EXPECT_EQ(game.icon(3), "") << "empty slots show no icon";
    // Slots run top to bottom, one pitch apart.
    for (int i = 1; i < 6; ++i)
        EXPECT_FLOAT_EQ(game.container().child(i - 1)->transform().localPosition().y -
                            game.container().child(i)->transform().localPosition().y,
                        uiManager::kSlotPitch);
}

TEST(InventoryBar, FlightEndsBesideTheBagForTheNextFreeSlotOrAtTheClosedBag) {
    // `held` is both the number of items already in the bar and the index of the slot the new one
    // must take, since slots count from zero.
    struct Case {
        int held;
        bool barOpen;
        float y; // NaN: the bag button's own position
    };
    // The end point drops by 100 for each item held: 200 for none, 100 for one, -100 for three.
    // Four would give -200, but the flight stops at -163. With the bar closed the copy goes to the
    // bag button, whatever is held.
    const Case cases[] = {{0, true, 200}, {1, true, 100}, {3, true, -100}, {4, true, -163}, {2, false, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " held, bar " << (c.barOpen ? "open" : "closed"));
        Level game;
        game.allowContentWarnings(); // items the content has no icon for
        // Given without a flight, so that the only copy under the HUD later is the one being
        // measured.
        for (int i = 0; i < c.held; ++i) game.give("held" + std::to_string(i), 1, false);
        if (!c.barOpen) {
            game.tap(std::string(hud::kHud) + "/openBeibao");
            game.advance(0.6);
        }
        game.give("硬币");
        // The copy is gone once it has landed, so it has to be measured one frame earlier; the
        // tolerance of 3 covers the distance left.
        game.advance(2 * uiManager::kFlightTime - 1.0 / 30);
        // The copy is named after the picked picture node, 信封, and not after the item given, 硬币.
        eng::GameObject* copy = game.find(std::string(hud::kHud) + "/信封(Clone)");
        ASSERT_TRUE(copy);
        const eng::Vec3 bag = game.get(std::string(hud::kHud) + "/beibao").transform().localPosition();
        const eng::Vec3 at = copy->transform().localPosition();
        // One frame short of the end: within a few units of where it lands.
        EXPECT_NEAR(at.x, bag.x, 3);
        EXPECT_NEAR(at.y, std::isnan(c.y) ? bag.y : c.y, 3);
        EXPECT_LT(copy->transform().localScale().x, 0.1f);
        game.advance(0.2);
        // Holds for the closed bar as well: the item gets its slot although the bar is hidden.
        EXPECT_EQ(game.slotNames()[static_cast<size_t>(c.held)], "硬币");
    }
}

TEST(InventoryBar, TappingASlotSelectsItAndMovesTheMark) {
    Level game;
    game.giveAndLand("钥匙");
    game.giveAndLand("放大镜");

    game.tapSlot("钥匙");
    EXPECT_TRUE(game.markShown(0));
    EXPECT_FALSE(game.markShown(1));
    // The selection is the slot's node itself, not a name or an index, so it has to be looked up
    // again after the bar is repacked.
    EXPECT_EQ(game.scenes().GetSelectOBJ(), game.find(game.slotPath("钥匙")));

    EXPECT_EQ(itemLabels(game), (Names{"旧铜钥匙"})) << "the name label shows the display name";

    game.tapSlot("放大镜");
    EXPECT_FALSE(game.markShown(0));
    EXPECT_TRUE(game.markShown(1));
    EXPECT_EQ(game.scenes().GetSelectOBJ(), game.find(game.slotPath("放大镜")));
    EXPECT_EQ(itemLabels(game), (Names{"放大镜"})) << "one label, the newly selected item";

    // Spending clears the selection; the repacked slots carry no mark.
    game.scenes().useItem("钥匙", true);
    // 放大镜 was selected and 钥匙 was spent, yet the selection is dropped all the same. 放大镜 then moves
    // from slot 1 to slot 0, where the next tap must put the mark.
    EXPECT_EQ(game.scenes().GetSelectOBJ(), nullptr);
    EXPECT_FALSE(game.markShown(0));
    EXPECT_EQ(game.slotNames()[0], "放大镜");
    game.tapSlot("放大镜");
    EXPECT_TRUE(game.markShown(0));
}

// An empty slot the scene data binds to the bar: tapping it drops the selection, so the lock
// that would take the selected key gets nothing and says so.
TEST(InventoryBar, TappingAnEmptySlotLeavesNothingSelectedForTheNextPut) {
    Level game;
    const std::string views = hud::kViews;
    auto tapView = [&](const std::string& path) {
        game.tap(views + path);
        game.advance(0.7);
    };
    game.giveAndLand("钥匙");
    tapView("scene1/btn_1"); // the bookcase step the lock waits for
    tapView("s1_guizi1/box/btn");
    tapView("s1_guizi1/return");
    tapView("scene1/btn_10");
    ASSERT_EQ(game.top(), "s1_guizi10");

    // The key took child 0, so child 1 is the first free slot.
    eng::GameObject* empty = game.container().child(1);
    ASSERT_EQ(empty->name(), "item");
    EventInterface::AddOnEvent(empty, &game.bar().gameObject(), "selectItem", "ButtononClick");
    game.tapSlot("钥匙");
    ASSERT_EQ(game.scenes().GetSelectOBJ(), game.find(game.slotPath("钥匙")));
    // Five free slots share the name "item". The path is expected to lead to the first of them,
    // which is the one bound above.
    game.tapSlot("item");
    EXPECT_EQ(game.scenes().GetSelectOBJ(), nullptr);
    EXPECT_FALSE(game.markShown(0));
    EXPECT_FALSE(game.markShown(1));
    tapView("Event_yaoshi/return"); // the key's inspection view, opened by its tap
    ASSERT_EQ(game.top(), "s1_guizi10");

    tapView("s1_guizi10/lock/click");
    EXPECT_TRUE(game.find(views + "s1_guizi10/lock/nothing")->activeSelf()) << "nothing to put";
    EXPECT_FALSE(game.find(views + "s1_guizi10/lock/itemRoot/钥匙")->activeSelf());
    // A put would leave its traces in several places: the picture in the lock, the put state, the
    // count and the slot. They are checked together, so that a half-done put is noticed.
    EXPECT_FALSE(SQLManager::GetInstance().GetPutItemState("钥匙", 1, 1));
    EXPECT_EQ(SQLManager::GetInstance().GetItemCount("钥匙"), 1) << "the key was not used";
    EXPECT_EQ(game.slotNames()[0], "钥匙");
}

// The label beside the bar names the selected item in the device language; one label at a time.
TEST(InventoryBar, TheSelectedItemsNameShowsBesideTheBar) {
    // Item names stay the same in both languages, because they are the keys for slots and store;
    // only the label text is translated.
    for (auto [lang, key, glass, watch] : {std::tuple{"zh", "旧铜钥匙", "放大镜", "旧怀表"},
                                           std::tuple{"en", "Old brass key", "Magnifier", "Old pocket watch"}}) {
        SCOPED_TRACE(lang);
        eng::testing::HarnessOptions o;
        o.language = lang;
        Level game(o);
        const std::string labels = std::string(hud::kHud) + "/itemName/root";
        game.giveAndLand("钥匙");
        game.giveAndLand("放大镜");
        EXPECT_EQ(game.get(labels).childCount(), 0);
        game.tapSlot("钥匙");
        game.tapSlot("放大镜");
        eng::GameObject& root = game.get(labels);
        // Counts the nodes and not just the visible ones: the label of the item selected before
        // must be removed, not merely hidden.
        ASSERT_EQ(root.childCount(), 1);
        EXPECT_TRUE(root.child(0)->activeInHierarchy());
        EXPECT_EQ(root.child(0)->getComponent<eng::Text>()->getText(), glass);
        game.tapSlot("钥匙");
        ASSERT_EQ(game.get(labels).childCount(), 1);
        EXPECT_EQ(game.get(labels).child(0)->getComponent<eng::Text>()->getText(), key);
        game.giveAndLand("怀表");
        game.tapSlot("怀表");
        game.frames(1);
        EXPECT_EQ(itemLabels(game), Names{watch}) << "the sample's pocket watch has a name";
    }
}

TEST(InventoryBar, AUsedUpItemTakesItsNameLabelAlongInEveryRoom) {
    Level game;
    game.giveAndLand("钥匙", 2);
    game.tapSlot("钥匙");
    ASSERT_EQ(itemLabels(game), Names{"旧铜钥匙"});
    game.scenes().useItem("钥匙", true);
    EXPECT_EQ(itemLabels(game), Names{"旧铜钥匙"}) << "a use is left: the item and its label stay";
    game.scenes().useItem("钥匙", true);
    // tapSlot advances time by itself but useItem does not, so a frame is run here before the
    // labels are read.
    game.frames(1);
    EXPECT_EQ(itemLabels(game), Names{});
    game.scenes().showPanel("scene2", true, true);
    game.advance(0.5);
    EXPECT_EQ(itemLabels(game), Names{}) << "nor does it come back in the next room";
}

TEST(InventoryBar, OnlyTheLastUseRemovesAnItemAndTheBarRepacks) {
    Level game;
    game.giveAndLand("钥匙");
    game.giveAndLand("信封", 2);
    game.giveAndLand("硬币");
    auto& store = SQLManager::GetInstance();

    // The envelope came with two uses: 2 - 1 = 1 keeps its slot. The key below has one, so its
    // first use is its last.
    game.scenes().useItem("信封", true);
    EXPECT_EQ(game.slotNames(), (Names{"钥匙", "信封", "硬币", "item", "item", "item"})) << "a use is left";
    EXPECT_EQ(store.GetItemCount("信封"), 1);

    // Moves the bar off its top position by hand; otherwise the check for 0 below would pass
    // without a reset.
    game.container().transform().setLocalPosition({0, 30, 0}); // scrolled
    game.scenes().useItem("钥匙", true);
    EXPECT_EQ(game.slotNames(), (Names{"信封", "硬币", "item", "item", "item", "item"}));
    EXPECT_EQ(game.icon(0), "item1/信封");
    EXPECT_EQ(game.icon(1), "item1/硬币");
    EXPECT_EQ(game.icon(2), "");
    EXPECT_FLOAT_EQ(game.container().transform().localPosition().y, 0) << "scrolled back to the top";
    EXPECT_EQ(store.GetItemCount("钥匙"), 0);
    EXPECT_EQ(game.scenes().itemList, (Names{"信封", "硬币"}));
    EXPECT_FALSE(game.find(std::string(hud::kHud) + "/look")->activeSelf()) << "spending hides the look button";

    // A repacked slot still selects its own item.
    game.tapSlot("硬币");
    EXPECT_TRUE(game.markShown(1));
    EXPECT_EQ(game.scenes().GetSelectOBJ()->name(), "硬币");

    // An item the bar does not hold: the store is not touched.
    store.AddItem("放大镜", 1, 3);
    game.log().clear();
    game.bar().deleItem("放大镜");
    EXPECT_TRUE(game.log().contains("没有该道具--放大镜"));
    EXPECT_EQ(store.GetItemCount("放大镜"), 3);
}

TEST(InventoryBar, TheSameNameTwiceHoldsTwoSlotsOverOneStoreEntry) {
    Level game;
    game.giveAndLand("硬币", 3);
    game.giveAndLand("钥匙");
    game.giveAndLand("硬币", 1);
    EXPECT_EQ(game.slotNames(), (Names{"硬币", "钥匙", "硬币", "item", "item", "item"}));
    // 3 and then 1 give 1, not 4: a second gift of the same name overwrites the count but still
    // takes a slot of its own.
    EXPECT_EQ(SQLManager::GetInstance().GetItemCount("硬币"), 1) << "the newer count replaces the older";

    // The first of the two slots goes and the other moves up behind the key. The second use
    // removes that one too, although both rested on a single store entry.
    game.scenes().useItem("硬币", false);
    EXPECT_EQ(game.slotNames(), (Names{"钥匙", "硬币", "item", "item", "item", "item"}));
    game.scenes().useItem("硬币", false);
    EXPECT_EQ(game.slotNames(), (Names{"钥匙", "item", "item", "item", "item", "item"}));
}

TEST(InventoryBar, TheSeventhItemAddsASlotAndGrowsTheBar) {
    Level game;
    game.allowContentWarnings(); // items the content has no icon for
    for (int i = 1; i <= 6; ++i) game.give("i" + std::to_string(i), 1, false);
    EXPECT_EQ(game.container().childCount(), 6);
    EXPECT_FLOAT_EQ(game.container().transform().size().y, 574);

    game.give("i7", 1, false);
    ASSERT_EQ(game.container().childCount(), 7);
    EXPECT_EQ(game.slotNames().back(), "i7");
    EXPECT_TRUE(game.container().child(6)->activeSelf());
    // 668 - 574 = 94 more height for the one slot added.
    EXPECT_FLOAT_EQ(game.container().transform().size().y, 668);
    EXPECT_EQ(game.icon(6), "default") << "no icon shipped: the default one";
    // The top slot stays at the top of the view: the bar grew downwards.
    const eng::Transform& c = game.container().transform();
    // Position plus half the height is the top edge. At 668 high the bar's position must be
    // kBarHeight / 2 - 334; growing around an unchanged position would push the first slot up by
    // 47.
    EXPECT_FLOAT_EQ(c.localPosition().y + c.size().y / 2, uiManager::kBarHeight / 2);

    // Seven or more slots: the spent slot goes, the others keep their places in order.
    game.scenes().useItem("i3", false);
    // Seven less one leaves six, so no free slot is added at the end. A bar of six gets a new
    // "item" there instead, to stay at six.
    EXPECT_EQ(game.slotNames(), (Names{"i1", "i2", "i4", "i5", "i6", "i7"}));
    EXPECT_FLOAT_EQ(game.container().transform().size().y, 574);
    EXPECT_FLOAT_EQ(game.container().transform().localPosition().y, 0);
    game.tapSlot("i7");
    EXPECT_EQ(game.scenes().GetSelectOBJ()->name(), "i7");
}

TEST(InventoryBar, ArrowsShowThatTheBarScrollsOnceItHoldsMoreThanSixItems) {
    Level game;
    game.allowContentWarnings(); // items the content has no icon for
    eng::GameObject& up = game.get(std::string(hud::kHud) + "/itemRoot/moreUp");
    eng::GameObject& down = game.get(std::string(hud::kHud) + "/itemRoot/moreDown");
    auto shown = [&] { return std::pair{up.activeInHierarchy(), down.activeInHierarchy()}; };
    for (int i = 1; i <= 6; ++i) game.give("i" + std::to_string(i), 1, false);
    // The arrows are read after a frame has passed since the last change, here and below.
    game.frames(1);
    EXPECT_EQ(shown(), std::pair(false, false)) << "six items fit: nothing to scroll";

    game.give("i7", 1, false);
    game.frames(1);
    EXPECT_EQ(shown(), std::pair(false, true)) << "the seventh lies below the bar";
    // Dragging the bar up shows the last slot, and the arrow turns to the top.
    const eng::Vec3 bar = game.get(std::string(hud::kHud) + "/itemRoot").transform().position();
    // Goes from 200 below the bar's position to 100 above it, 300 in all, well beyond the 94 the
    // seventh slot added, so that the bar reaches its end and nothing is left below.
    game.drag({bar.x, bar.y - 200}, {bar.x, bar.y + 100}, 4);
    game.frames(1);
    EXPECT_EQ(shown(), std::pair(true, false));

    game.scenes().useItem("i3", false);
    game.frames(1);
    EXPECT_EQ(shown(), std::pair(false, false)) << "back to six";
}

TEST(InventoryBar, AMissingIconShowsTheDefaultAndSaysSo) {
    Level game;
    game.allowContentWarnings(); // items the content has no icon for
    game.giveAndLand("g1_wutubiao");
    EXPECT_EQ(game.icon(0), "default");
    EXPECT_TRUE(game.log().contains("没有找到资源,已经加载默认图标，请检查！！！g1_wutubiao"));
}

TEST(InventoryBar, BagButtonsCloseAndOpenTheBar) {
    Level game;
    const std::string h = hud::kHud;
    // The reference stays valid throughout, because closing only deactivates the bar.
    eng::GameObject& bar = game.get(h + "/itemRoot");
    ASSERT_TRUE(bar.activeSelf());

    game.tap(h + "/openBeibao");
    EXPECT_FALSE(game.find(h + "/itemRoot/huiqu")->activeSelf()) << "the collapse button goes at once";
    game.advance(0.6);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_FLOAT_EQ(bar.transform().localPosition().x, uiManager::kBarHiddenX);
    // The two bag buttons trade places: beibao shows while the bar is closed, openBeibao while it
    // is open.
    EXPECT_TRUE(game.find(h + "/beibao")->activeSelf());
    EXPECT_FALSE(game.find(h + "/openBeibao")->activeSelf());

    game.tap(h + "/beibao");
    EXPECT_TRUE(bar.activeSelf());
    // The bar is active from the start of its slide, but the collapse button appears only at the
    // end, so it cannot be tapped on the way.
    EXPECT_FALSE(game.find(h + "/itemRoot/huiqu")->activeSelf());
    game.advance(0.6);
    EXPECT_FLOAT_EQ(bar.transform().localPosition().x, uiManager::kBarShownX);
    EXPECT_TRUE(game.find(h + "/itemRoot/huiqu")->activeSelf());

    game.tap(h + "/itemRoot/huiqu");
    game.advance(0.6);
    EXPECT_FALSE(bar.activeSelf());
}

TEST(InventoryBar, ARestartRefillsTheBarFromTheStoreInTheSameOrder) {
    Level game;
    game.giveAndLand("钥匙");
    game.giveAndLand("信封");
    game.giveAndLand("硬币", 2);
    game.giveAndLand("玻片");
    // 信封 had a single use and leaves the bar; 硬币 had two and stays with one. The refill must
    // reproduce this state and not the list of everything ever picked up.
    game.scenes().useItem("信封", true);
    game.scenes().useItem("硬币", true);
    const Names before = game.slotNames();
    ASSERT_EQ(before, (Names{"钥匙", "硬币", "玻片", "item", "item", "item"}));

    game.restartGame();
    game.enterLevel(1);
    ASSERT_TRUE(uiManager::instance);
    EXPECT_EQ(game.slotNames(), before);
    EXPECT_EQ(game.bar().itemCount, 3);
    EXPECT_EQ(game.icon(2), "item1/玻片");
    EXPECT_TRUE(game.scenes().itemList.empty()) << "the visit's own list starts empty";
    game.tapSlot("玻片");
    EXPECT_EQ(game.scenes().GetSelectOBJ()->name(), "玻片");
}

TEST(InventoryBar, NoHudNoItem) {
    Level game;
    // Destroyed at once, so that the HUD is already gone when the item is given.
    game.world().destroyImmediate(&game.get(hud::kHud));
    game.log().clear();
    game.give("钥匙", 1, false);
    EXPECT_TRUE(game.log().contains("请初始化uiManager！"));
    // Without a HUD the item is refused as a whole. Were it written to the store, it would turn up
    // in the bar at the next start although the player never received it.
    EXPECT_EQ(SQLManager::GetInstance().GetItemCount("钥匙"), 0);
}
