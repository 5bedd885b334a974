/*
 * Checks the places in a view that hand something out: drawers and shelves with items, coins, and
 * a prize that costs gold. A tap hides the item, writes a taken flag and puts the item in the
 * store; after the last item a completion flag follows with a delay. Coins and prizes involve the
 * gold count as well, and their flags must agree with what was paid. The tests read the flags as
 * raw stored strings, so a change to how a key is built breaks them, as it would break existing
 * saves. Several tests leave and enter again to show that the flags alone restore the view.
 */
#include "core/state/GameManager.h"
#include "engine/services/fake_ad_service.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "scenes/items/GetItem_op.h"
#include "scenes/items/GetItem_op_more.h"
#include "tests/core/scene_data.h"
#include "tests/scenes/items/item_level.h"

namespace {
// Gives the uses left in the store, not the number of slots in the bar.
int counted(const std::string& item) { return SQLManager::GetInstance().GetItemCount(item); }
} // namespace

TEST(GetItem, DrawerGivesBothItemsSlidesBackThenCompletesAndStaysEmpty) {
    ItemLevel game;
    game.open("scene1/btn_5");
    ASSERT_EQ(game.top(), "s1_guizi5");
    auto& board = game.view("s1_guizi5/drawer/move/1");
    EXPECT_FLOAT_EQ(board.transform().localPosition().y, -120.f) << "the drawer slid out";
    EXPECT_FALSE(game.shown("s1_guizi5/drawer/itemGet"));

    game.tapView("s1_guizi5/drawer/mask/item", 0.1);
    EXPECT_FALSE(game.shown("s1_guizi5/drawer/mask/item"));
    // An entry reads as its key, a bar and the value; "-1" means that nothing has been stored
    // under the key yet.
    EXPECT_EQ(game.stored("L10_GetItemState_钥匙_1_10"), "L10_GetItemState_钥匙_1_10|1");
    EXPECT_EQ(game.stored("L11_OverGuiZi11"), "-1") << "one item is still there";
    EXPECT_FLOAT_EQ(board.transform().localPosition().y, -120.f);

    // At 0.3 seconds after the last tap the drawer is still closing; at 0.6 it is back at 0 and
    // the completion flag is written. The flag therefore cannot be used to tell that the last item
    // was just taken.
    game.tapView("s1_guizi5/drawer/mask1/item", 0.3);
    EXPECT_EQ(game.stored("L10_GetItemState_放大镜_1_10"), "L10_GetItemState_放大镜_1_10|1");
    EXPECT_EQ(game.stored("L11_OverGuiZi11"), "-1") << "completion waits for the drawer to close";
    game.advance(0.3);
    EXPECT_FLOAT_EQ(board.transform().localPosition().y, 0.f);
    EXPECT_EQ(game.stored("L11_OverGuiZi11"), "L11_OverGuiZi11|1");
    EXPECT_EQ(counted("钥匙"), 1);
    EXPECT_EQ(counted("放大镜"), 2);

    // Rebuilt: empty, slid out, and it does not complete again.
    game.reenter();
    // Sets the completion flag back to 0 by hand. If the rebuilt drawer completed once more it
    // would write 1, so the 0 still found a second later proves that it did not.
    SQLManager::GetInstance().SaveOverGuiZi(1, 1, 11, 0);
    game.back();
    game.open("scene1/btn_5");
    EXPECT_FALSE(game.shown("s1_guizi5/drawer/mask/item"));
    EXPECT_FALSE(game.shown("s1_guizi5/drawer/mask1/item"));
    // The emptied drawer closed to 0 before the restart, but a rebuilt view shows it slid out at
    // -120.
    EXPECT_FLOAT_EQ(game.view("s1_guizi5/drawer/move/1").transform().localPosition().y, -120.f);
    game.advance(1);
    EXPECT_EQ(game.stored("L11_OverGuiZi11"), "L11_OverGuiZi11|0");
}

TEST(GetItem, ShelfRecordsBareNamesAndCompletesHalfASecondAfterTheLast) {
    ItemLevel game;
    game.open("scene2/btn_2");
    ASSERT_EQ(game.top(), "s2_guizi2");
    for (const char* mask : {"mask", "mask1"}) game.tapView(std::string("s2_guizi2/shelf/") + mask + "/item", 0.1);
    // These keys end in the bare item name, without the room and level numbers the drawer's keys
    // carry. The same item on another shelf of this kind would share the flag.
    for (const char* item : {"信封", "硬币"})
        EXPECT_EQ(game.stored(std::string("L10_GetItemState_") + item + "0"),
                  std::string("L10_GetItemState_") + item + "0|1");
    // Read at 0.4 and again at 0.6 seconds after the last tap, on either side of the half second.
    game.tapView("s2_guizi2/shelf/mask2/item", 0.4);
    EXPECT_EQ(game.stored("L12_OverGuiZi14"), "-1");
    game.advance(0.2);
    EXPECT_EQ(game.stored("L12_OverGuiZi14"), "L12_OverGuiZi14|1");
    for (const char* item : {"信封", "硬币", "g1_bolipian_xueye_xinuo"}) EXPECT_EQ(counted(item), 1) << item;
}

TEST(GetItem, CoinIsTakenOnceAndItsFlagIsSharedByEveryCoinOfTheIndex) {
    ItemLevel game;
    game.open("scene2/btn_2");
    game.tapView("s2_guizi2/coin");
    EXPECT_FALSE(game.shown("s2_guizi2/coin"));
    // The coin disappears with the tap, but its flag waits for the payment, so quitting in between
    // loses nothing.
    EXPECT_EQ(game.stored("L11pickUpCoin_1"), "-1") << "not taken before it is paid";
    game.tap("Canvas_ui/Root/getCoinPanel(Clone)/root/getBtn");
    EXPECT_EQ(game.stored("L11pickUpCoin_1"), "L11pickUpCoin_1|1") << "level 1, room 1, whatever the room";
    game.advance(0.5);
    game.tap("Canvas_ui/Root/messageBox(Clone)/root/ok");
    game.advance(0.4);
    game.back();
    game.tapView("scene2/btn_9");
    game.open("scene1/btn_6");
    ASSERT_EQ(game.top(), "s1_guizi6");
    // Both coins read the key L11pickUpCoin_1, since the room in it stays 1. A coin that is to be
    // collected separately needs an index of its own.
    EXPECT_FALSE(game.shown("s1_guizi6/coin")) << "the study's coin has the same index";
}

TEST(GetItem, ACoinOpensTheFoundFrancsPanelAndPaysItsAmountOnce) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video);
        ItemLevel game;
        eng::Prefs::setInt("goldCount", 3);
        game.open("scene2/btn_2");
        game.tapView("s2_guizi2/coin");
        const std::string panel = "Canvas_ui/Root/getCoinPanel(Clone)";
        ASSERT_TRUE(game.find(panel));
        EXPECT_EQ(game.get(panel + "/root/coinCount").getComponent<eng::Text>()->getText(), "+5");
        const std::string reward = eng::Services::settings().rewardId;
        if (video) {
            game.tap(panel + "/root/doubleGetBtn");
            game.ads().grantReward(reward);
            game.ads().grantReward(reward); // the service reports it twice
            game.ads().finishVideo(reward);
        } else {
            game.tap(panel + "/root/getBtn");
            // Sent straight to the panel instead of as a tap on the screen, so the second click
            // reaches the handler even though the first has already been accepted.
            game.get(panel).sendMessage("click", game.find(panel + "/root/getBtn")); // a second tap
        }
        game.advance(0.5);
        // Starting from 3, a plain payment gives 8 and a doubled one 13. Paying twice would show
        // as 13 or 23.
        const int gold = video ? 3 + 10 : 3 + 5;
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold);
        EXPECT_FALSE(game.find(panel));
        // After a payment the label has an "X" before the number, while on entering the level it
        // shows plain digits.
        EXPECT_EQ(game.get("Canvas_ui/Root/uiPanel/Button_Gold/Text").getComponent<eng::Text>()->getText(),
                  "X" + std::to_string(gold));
    }
}

// A game that quits while the found-francs panel is open, by either button's way, finds the coin
// where it lay; once paid, it is gone for good and the gold is kept.
TEST(GetItem, ACoinIsEitherPaidOrStillThereAfterARestart) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video);
        ItemLevel game;
        eng::Prefs::setInt("goldCount", 3);
        const std::string panel = "Canvas_ui/Root/getCoinPanel(Clone)";
        // Entering again may lead straight back to the shelf, so it is opened only when it is not
        // on top. The ASSERT inside leaves just the lambda, and the test itself goes on after a
        // failure.
        auto toShelf = [&] {
            if (game.top() != "s2_guizi2") game.open("scene2/btn_2");
            ASSERT_EQ(game.top(), "s2_guizi2");
        };
        toShelf();
        game.tapView("s2_guizi2/coin");
        ASSERT_TRUE(game.find(panel));
        if (video) game.tap(panel + "/root/doubleGetBtn"); // quit while the video plays

        // Stops between the tap and the payment: no button has paid and in the video round no
        // reward was granted, so the gold must still be 3 and the coin must be back.
        game.reenter();
        toShelf();
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 3);
        ASSERT_TRUE(game.shown("s2_guizi2/coin")) << "the unpaid coin lies there again";
        game.tapView("s2_guizi2/coin");
        if (video) {
            game.tap(panel + "/root/doubleGetBtn");
            game.ads().grantReward(eng::Services::settings().rewardId);
            game.ads().finishVideo(eng::Services::settings().rewardId);
        } else {
            game.tap(panel + "/root/getBtn");
        }
        game.advance(0.5);
        const int gold = video ? 3 + 10 : 3 + 5;
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold);

        // This time the coin was paid, and both halves have to survive: the flag keeps the coin
        // hidden and the gold stays at 8 or 13.
        game.reenter();
        toShelf();
        EXPECT_FALSE(game.shown("s2_guizi2/coin")) << "paid, it stays taken";
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold);
    }
}

TEST(GetItem, PaidStepChargesWhenGoldIsEnoughAndOtherwiseOpensNothing) {
    struct Case {
        int gold;
        bool paid;
    };
    // Either side of the price of 10: with 10 the step is paid and leaves 0, with 9 it is refused
    // and all 9 remain.
    for (const Case c : {Case{10, true}, Case{9, false}}) {
        SCOPED_TRACE(c.gold);
        ItemLevel game;
        eng::Prefs::setInt("goldCount", c.gold);
        game.open("scene1/btn_6");
        EXPECT_FALSE(game.shown("s1_guizi6/prize"));
        game.tapView("s1_guizi6/payBtn/btn");
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), c.paid ? 0 : c.gold);
        // Prize and refusal exclude each other. The pay button goes only with a purchase, so a
        // player short of gold can try again later.
        EXPECT_EQ(game.shown("s1_guizi6/prize"), c.paid);
        EXPECT_EQ(game.shown("s1_guizi6/poor"), !c.paid);
        EXPECT_EQ(game.shown("s1_guizi6/payBtn"), !c.paid);
        EXPECT_FALSE(game.shown("s1_guizi6/pay"));
        EXPECT_EQ(game.stored("L11OPprize0"), c.paid ? "L11OPprize0|1" : "-1");
        if (!c.paid) continue;
        game.tapView("s1_guizi6/prize/mask/item");
        EXPECT_EQ(game.stored("L10_GetItemState_怀表_1_10"), "L10_GetItemState_怀表_1_10|1");

        // What was bought stays bought and is not charged again.
        eng::Prefs::setInt("goldCount", 10);
        game.reenter();
        ASSERT_EQ(game.top(), "s1_guizi6");
        EXPECT_TRUE(game.shown("s1_guizi6/prize"));
        EXPECT_FALSE(game.shown("s1_guizi6/prize/mask/item"));
        EXPECT_FALSE(game.shown("s1_guizi6/payBtn"));
        EXPECT_EQ(GameManager::GetInstance().getGoldCount(), 10);
    }
}

TEST(GetItem, ASpotThatLeavesOutItsItemCountCountsZeroAndKeepsItsSecondItem) {
    ItemLevel game;
    // The component data has no itemCount at all. The missing value must read as 0 and must not be
    // treated like 1, which would hide the second item.
    eng::GameObject* spot = placeFromData(game, R"({"name": "spot", "components": [{"type": "GetItem_op"}],
        "children": [{"name": "mask", "children": [{"name": "item"}]}, {"name": "mask1", "children": [{"name": "item"}]},
                     {"name": "itemGet"}, {"name": "itemGet1"}]})");
    eng::GameObject* more = placeFromData(game, R"({"name": "more", "components": [{"type": "GetItem_op_more"}]})");
    ASSERT_TRUE(spot && more);
    game.frames(1);
    EXPECT_EQ(spot->getComponent<GetItem_op>()->itemCount, 0);
    EXPECT_EQ(more->getComponent<GetItem_op_more>()->itemCount, 0);
    EXPECT_TRUE(spot->find("mask1/item")->activeSelf()) << "only an item count of 1 hides the second item";
    EXPECT_FALSE(spot->find("itemGet1")->activeSelf());
}

// Level 1, room 3: the taken flag names the room before the level, as the room reads it.
TEST(GetItem, AnItemTakenInRoomThreeStaysTakenWhenTheRoomIsRebuilt) {
    ItemLevel game;
    eng::GameObject* views = game.find("Canvas_scene/PanelRoot");
    // The room holds a picture of the item under openGuiziRoot; the last check expects the room to
    // hide it from the flag the spot wrote.
    eng::GameObject* room =
        placeFromData(game, R"({"name": "scene3", "components": [{"type": "scenePanel_common", "Cur_scene": 3}],
        "children": [{"name": "openGuiziRoot", "children": [{"name": "柜子", "children": [{"name": "怀表"}]}]}]})");
    ASSERT_TRUE(room);
    room->setParent(views, false);
    eng::GameObject* spot = placeFromData(game, R"({"name": "s3_guizi1", "transform": {"size": [1136, 640]},
        "components": [{"type": "GetItem_op", "itemCount": 1, "GetItemName1": "怀表"}],
        "children": [{"name": "mask", "children": [{"name": "item", "transform": {"size": [100, 100]},
                      "components": [{"type": "Image"}]}]}, {"name": "itemGet"}]})");
    ASSERT_TRUE(spot);
    spot->setParent(views, false);
    game.frames(1);
    // The spot's data gives neither number, so it has to work them out once it is in place.
    // Asserting them first keeps a wrong room from looking like a wrongly built key.
    ASSERT_EQ(spot->getComponent<GetItem_op>()->sceneInGame, 3);
    ASSERT_EQ(spot->getComponent<GetItem_op>()->LevelInGame, 1);

    game.tapView("s3_guizi1/mask/item");
    EXPECT_FALSE(game.shown("s3_guizi1/mask/item"));
    // Room 3 is what makes the order visible: in room 1 of level 1 both orders give _1_10, while
    // here the room comes first, _3_10, and the reverse would be _1_30.
    EXPECT_EQ(game.stored("L10_GetItemState_怀表_3_10"), "L10_GetItemState_怀表_3_10|1");
    EXPECT_EQ(counted("怀表"), 1);

    // Switching the room off and on makes it read the flags again, without restarting the level.
    room->setActive(false);
    room->setActive(true);
    EXPECT_FALSE(room->find("openGuiziRoot/柜子/怀表")->activeSelf()) << "the room shows it taken";
}
