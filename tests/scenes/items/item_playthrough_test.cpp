#include <gtest/gtest.h>

#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "core/store/SQLiteTT.h"
#include "engine/ui/text.h"
#include "tests/scenes/hud/hud_fixture.h"

using Names = std::vector<std::string>;

namespace {

struct Play : hud::Level {
    void tapView(const std::string& path, double settle = 0.7) {
        tap(std::string(hud::kViews) + path);
        advance(settle);
    }
    bool shown(const std::string& path) {
        auto* o = find(std::string(hud::kViews) + path);
        return o && o->activeInHierarchy();
    }
    void back() { tapView(top() + "/return"); }
    std::string stored(const std::string& key) { return SQLiter::SQLiteTT::Instance->GetValue(key); }
    int count(const std::string& item) { return SQLManager::GetInstance().GetItemCount(item); }
    void land() { advance(2 * uiManager::kFlightTime + 0.2); }
    // The items in the bar, in slot order (the empty slots carry the template's name).
    Names items() {
        Names out;
        for (auto& n : slotNames())
            if (n != "item") out.push_back(n);
        return out;
    }
};

} // namespace

TEST(ItemPlaythrough, PickUpInspectPutCompleteLeaveAndComeBack) {
    Play game;
    // The study's drawer: the key, then the magnifier (two uses), fly into the bar in order.
    game.tapView("scene1/btn_5");
    ASSERT_EQ(game.top(), "s1_guizi5");
    game.tapView("s1_guizi5/drawer/mask/item", 0.05);
    game.tapView("s1_guizi5/drawer/mask1/item", 0.05);
    game.land();
    EXPECT_EQ(game.items(), (Names{"钥匙", "放大镜"}));
    EXPECT_EQ(game.icon(0), "item1/钥匙");
    EXPECT_EQ(game.count("放大镜"), 2);
    EXPECT_EQ(game.stored("L10_GetItemState_钥匙_1_10"), "L10_GetItemState_钥匙_1_10|1");
    game.back();

    // The corridor shelf: the envelope and the coin.
    game.tapView("scene1/btn_3");
    game.tapView("scene2/btn_2");
    game.tapView("s2_guizi2/shelf/mask/item", 0.05);
    game.tapView("s2_guizi2/shelf/mask1/item", 0.05);
    game.land();
    EXPECT_EQ(game.items(), (Names{"钥匙", "放大镜", "信封", "硬币"}));

    // The francs lying beside the shelf: the found-francs panel pays them once, even for a double tap.
    const int gold = GameManager::GetInstance().getGoldCount();
    game.tapView("s2_guizi2/coin", 0.5);
    const std::string coins = "Canvas_ui/Root/getCoinPanel(Clone)";
    ASSERT_TRUE(game.find(coins));
    game.tap(coins + "/root/getBtn");
    game.get(coins).sendMessage("click", game.find(coins + "/root/getBtn"));
    game.advance(0.5);
    EXPECT_FALSE(game.find(coins));
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + 5);
    EXPECT_EQ(game.get("Canvas_ui/Root/uiPanel/Button_Gold/Text").getComponent<eng::Text>()->getText(),
              "X" + std::to_string(gold + 5));
    game.tap("Canvas_ui/Root/messageBox(Clone)/root/ok");
    game.advance(0.4);
    game.back();

    // The holder: a wrong item changes nothing and saves nothing.
    game.tapView("scene2/btn_3");
    ASSERT_EQ(game.top(), "s2_guizi3");
    game.tapSlot("放大镜");
    ASSERT_EQ(game.scenes().GetSelectOBJ()->name(), "放大镜");
    EXPECT_TRUE(game.markShown(1));
    game.tapView("s2_guizi3/holder/click");
    EXPECT_FALSE(game.shown("s2_guizi3/holder/itemRoot/放大镜"));
    EXPECT_EQ(game.stored("L12_PutItemState_放大镜0"), "-1");
    EXPECT_EQ(game.count("放大镜"), 2);
    EXPECT_EQ(game.items(), (Names{"钥匙", "放大镜", "信封", "硬币"}));
    ASSERT_TRUE(game.find("Canvas_ui/Root/talkPanel(Clone)")) << "the groove answers the magnifier with a talk";
    game.tap("Canvas_ui/Root/talkPanel(Clone)/pass");
    game.advance(0.7);

    // Inspect the envelope: its view opens over the close-up; back, and put it in.
    game.tapSlot("信封");
    EXPECT_EQ(game.top(), "Event_xinfeng");
    game.back();
    ASSERT_EQ(game.top(), "s2_guizi3");
    ASSERT_EQ(game.scenes().GetSelectOBJ()->name(), "信封");
    game.tapView("s2_guizi3/holder/click");
    EXPECT_TRUE(game.shown("s2_guizi3/holder/itemRoot/信封"));
    EXPECT_EQ(game.stored("L12_PutItemState_信封0"), "L12_PutItemState_信封0|1");
    EXPECT_EQ(game.items(), (Names{"钥匙", "放大镜", "硬币"})) << "used up: the bar repacks";
    EXPECT_EQ(game.count("信封"), 0);
    EXPECT_FALSE(game.shown("s2_guizi3/secret"));

    // The coin fills the last slot: the holder completes and opens its compartment.
    game.tapSlot("硬币");
    game.tapView("s2_guizi3/holder/click", 1.0);
    EXPECT_TRUE(game.shown("s2_guizi3/secret"));
    EXPECT_EQ(game.stored("L12OPsecret0"), "L12OPsecret0|1");
    EXPECT_EQ(game.items(), (Names{"钥匙", "放大镜"}));

    // The scales take the magnifier, which can be taken back once.
    game.back();
    game.tapView("scene2/btn_4");
    ASSERT_EQ(game.top(), "s2_guizi4");
    game.tapSlot("放大镜");
    game.tapView("s2_guizi4/scales/btn/2", 0.4);
    const std::string scales = "L12PutItemState_canGet_scales0";
    EXPECT_EQ(game.stored(scales), scales + "|null,放大镜");
    EXPECT_EQ(game.count("放大镜"), 1) << "one use spent, one left";
    EXPECT_EQ(game.items(), (Names{"钥匙", "放大镜"}));
    game.tapView("s2_guizi4/scales/btn/2", 0.05);
    game.tapView("s2_guizi4/scales/btn/2", 0.05); // within the tap lock: nothing more
    game.land();
    EXPECT_EQ(game.stored(scales), scales + "|null,null");
    EXPECT_EQ(game.count("放大镜"), 1) << "returned once: the store records it anew with one use";
    EXPECT_EQ(game.items(), (Names{"钥匙", "放大镜", "放大镜"})) << "the returned one takes a slot of its own";

    // Leave the game and come back: the bar, the slots and the opened compartment are as left.
    game.restartGame();
    game.enterLevel(1);
    EXPECT_EQ(game.top(), "s2_guizi4");
    EXPECT_EQ(game.items(), (Names{"钥匙", "放大镜"})) << "refilled from the store, one slot per item";
    game.back();
    game.tapView("scene2/btn_3");
    EXPECT_TRUE(game.shown("s2_guizi3/holder/itemRoot/信封"));
    EXPECT_TRUE(game.shown("s2_guizi3/holder/itemRoot/硬币"));
    EXPECT_TRUE(game.shown("s2_guizi3/secret"));
    game.back();
    game.tapView("scene2/btn_2");
    EXPECT_FALSE(game.shown("s2_guizi2/shelf/mask/item")) << "taken items stay taken";
}
