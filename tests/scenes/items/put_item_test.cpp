/*
 * Puts held items into the level's put spots through taps on its views, then checks what is
 * visible, what is saved and what is still selected. Each test builds its own ItemLevel, opens a
 * close-up with open(), picks an item with select() and taps the spot. The second argument of
 * tapView() is the time that passes after the tap, so it decides which moment of an animation the
 * next check sees. stored() gives back "key|value", and "-1" for a key that holds nothing. The
 * calls to reenter() check that the same state is rebuilt from saved data.
 */
#include "core/state/GameManager.h"
#include "engine/storage/prefs.h"
#include "tests/scenes/items/item_level.h"
#include "scenes/items/putItem_op_xwj.h"
#include "core/texts/talkInfos.h"
#include "scenes/talk/readMessagePanel.h"

TEST(PutItem, LockRefusesWrongItemsAndUnmetStepsThenTakesTheKeyAndStaysOpen) {
    ItemLevel game;
    auto* showOBJ = game.find("Canvas_scene/PanelRoot/scene1/showOBJ");
    // The picture has to start hidden, because the later activeSelf() check proves that the put
    // turned it on.
    game.world().create("钥匙", showOBJ)->setActive(false); // the room's picture of the key in the door
    game.open("scene1/btn_10");
    ASSERT_EQ(game.top(), "s1_guizi10");

    // Nothing selected, a wrong item, and the key before the bookcase is done: nothing changes.
    const int useSounds = game.sounds("music/useItem");
    game.tapView("s1_guizi10/lock/click");
    EXPECT_TRUE(game.shown("s1_guizi10/lock/nothing"));
    game.select("放大镜");
    game.tapView("s1_guizi10/lock/click");
    // The slot pointer is kept so that the check below can tell that this very slot is still
    // selected after the refusal.
    auto* key = game.select("钥匙");
    game.tapView("s1_guizi10/lock/click");
    EXPECT_FALSE(game.shown("s1_guizi10/lock/itemRoot/钥匙"));
    EXPECT_EQ(game.stored("L11_PutItemState_钥匙0"), "-1");
    EXPECT_EQ(game.selected(), key) << "nothing consumed";
    EXPECT_EQ(game.sounds("music/useItem"), useSounds);
    EXPECT_TRUE(game.shown("s1_guizi10/lockClosed"));

    // The bookcase step, then the key.
    game.back();
    game.open("scene1/btn_1");
    // This tap meets the condition the lock waits for. back() has to close each close-up first,
    // since the next hotspot belongs to the study behind it.
    game.tapView("s1_guizi1/box/btn");
    game.back();
    game.open("scene1/btn_10");
    game.select("钥匙");
    game.tapView("s1_guizi10/lock/click");
    EXPECT_TRUE(game.shown("s1_guizi10/lock/itemRoot/钥匙"));
    // The two digits after L are level and room: the study is room 1 of level 1, hence L11, while
    // the corridor's spots below save under L12.
    EXPECT_EQ(game.stored("L11_PutItemState_钥匙0"), "L11_PutItemState_钥匙0|1");
    EXPECT_TRUE(game.shown("s1_guizi10/lockOpen"));
    EXPECT_FALSE(game.shown("s1_guizi10/lockClosed"));
    EXPECT_EQ(game.stored("L11OPlockOpen0"), "L11OPlockOpen0|1");
    // The hidden object gets a saved 0 of its own, which differs from the "-1" of a key with no
    // entry.
    EXPECT_EQ(game.stored("L11OPlockClosed0"), "L11OPlockClosed0|0");
    EXPECT_EQ(game.stored("L11_OverGuiZi12"), "L11_OverGuiZi12|1");
    EXPECT_TRUE(showOBJ->findChild("钥匙")->activeSelf()) << "the room was told which item went in";
    EXPECT_EQ(game.selected(), nullptr) << "the key was used";
    EXPECT_EQ(game.sounds("music/useItem"), useSounds + 1);

    // Completed: a second key does nothing.
    game.select("钥匙");
    // select() makes a new slot when the Ref of the used one has become empty, so there is an item
    // to offer again. It must stay selected, as a finished lock consumes nothing.
    game.tapView("s1_guizi10/lock/click");
    EXPECT_NE(game.selected(), nullptr);

    // The level comes back on the close-up it was left on, so no open() is needed before the
    // checks.
    game.reenter();
    ASSERT_EQ(game.top(), "s1_guizi10");
    EXPECT_TRUE(game.shown("s1_guizi10/lock/itemRoot/钥匙"));
    EXPECT_TRUE(game.shown("s1_guizi10/lockOpen"));
    EXPECT_FALSE(game.shown("s1_guizi10/lockClosed"));
    game.select("钥匙");
    game.tapView("s1_guizi10/lock/click");
    EXPECT_NE(game.selected(), nullptr) << "an item already put is refused after a reload";
}

TEST(PutItem, HolderFillsOneByOneCompletesAfterThePopAndIsRebuiltAsLeft) {
    ItemLevel game;
    game.open("scene2/btn_3");
    ASSERT_EQ(game.top(), "s2_guizi3");
    game.select("信封");
    game.tapView("s2_guizi3/holder/click");
    EXPECT_TRUE(game.shown("s2_guizi3/holder/itemRoot/信封"));
    EXPECT_FALSE(game.shown("s2_guizi3/secret"));
    game.select("硬币");
    // Stopping 0.1 s after the tap catches the coin half faded in, with the completion still
    // pending.
    game.tapView("s2_guizi3/holder/click", 0.1);
    EXPECT_LT(game.view("s2_guizi3/holder/itemRoot/硬币").getComponent<eng::Image>()->color.a, 1.f) << "popping in";
    EXPECT_FALSE(game.shown("s2_guizi3/secret")) << "completion waits 0.5 s";
    // 0.1 s and 0.5 s make 0.6 s since the tap, just past the 0.5 s wait.
    game.advance(0.5);
    EXPECT_TRUE(game.shown("s2_guizi3/secret"));
    EXPECT_EQ(game.stored("L12OPsecret0"), "L12OPsecret0|1");
    EXPECT_EQ(game.stored("L12_OverGuiZi13"), "L12_OverGuiZi13|1");
    for (const char* item : {"信封", "硬币"})
        EXPECT_EQ(game.stored(std::string("L12_PutItemState_") + item + "0"),
                  std::string("L12_PutItemState_") + item + "0|1");

    game.reenter();
    ASSERT_EQ(game.top(), "s2_guizi3");
    EXPECT_TRUE(game.shown("s2_guizi3/holder/itemRoot/信封"));
    EXPECT_TRUE(game.shown("s2_guizi3/holder/itemRoot/硬币"));
    EXPECT_TRUE(game.shown("s2_guizi3/secret"));
}

TEST(PutItem, ScalesTakeItemsBackAndCompleteOnlyInTheirOrder) {
    ItemLevel game;
    game.open("scene2/btn_4");
    ASSERT_EQ(game.top(), "s2_guizi4");
    // One key holds both pans, pan 1 before the comma and pan 2 after it, with "null" for an empty
    // pan. Taking the watch off pan 1 turns "怀表,放大镜" into "null,放大镜".
    const std::string key = "L12PutItemState_canGet_scales0";
    auto put = [&](const char* item, const char* pan) {
        game.select(item);
        // The 0.4 s outlast the 0.3 s tap lock, so the next tap on a pan counts.
        game.tapView(std::string("s2_guizi4/scales/btn/") + pan, 0.4);
    };
    put("怀表", "1");
    put("放大镜", "2");
    EXPECT_EQ(game.stored(key), key + "|怀表,放大镜");
    EXPECT_FALSE(game.shown("s2_guizi4/scaleOpen")) << "swapped";

    // Take the watch back; a second tap within 0.3 s does nothing.
    game.tapView("s2_guizi4/scales/btn/1", 0);
    // No time passes between these two taps, so the second one falls within the lock and pan 2
    // keeps its magnifier.
    game.tapView("s2_guizi4/scales/btn/2", 0);
    EXPECT_FALSE(game.shown("s2_guizi4/scales/itemRoot/1"));
    EXPECT_TRUE(game.shown("s2_guizi4/scales/itemRoot/2/放大镜"));
    EXPECT_EQ(game.stored(key), key + "|null,放大镜");
    EXPECT_EQ(SQLManager::GetInstance().GetItemCount("怀表"), 1) << "returned once";
    // Without this wait the next tap would be swallowed by the lock, and the empty-pan check would
    // pass without testing anything.
    game.advance(0.4);
    game.tapView("s2_guizi4/scales/btn/1", 0.4);
    EXPECT_EQ(game.stored(key), key + "|null,放大镜") << "an empty pan with nothing selected stays empty";
    // The tap on the empty pan brought up a talk, which is closed before the next pan is tapped.
    game.skipTalk();
    game.tapView("s2_guizi4/scales/btn/2", 0.4);
    EXPECT_EQ(game.stored(key), key + "|null,null");

    // The same two items the other way round: only the magnifier on pan 1 with the watch on pan 2
    // opens the scales.
    put("放大镜", "1");
    put("怀表", "2");
    EXPECT_EQ(game.stored(key), key + "|放大镜,怀表");
    EXPECT_TRUE(game.shown("s2_guizi4/scaleOpen"));

    game.reenter();
    ASSERT_EQ(game.top(), "s2_guizi4");
    EXPECT_TRUE(game.shown("s2_guizi4/scales/itemRoot/1/放大镜"));
    // Each pan has a child for more than one item, so the rebuild must show the saved one and
    // leave the other hidden.
    EXPECT_FALSE(game.shown("s2_guizi4/scales/itemRoot/1/怀表"));
    EXPECT_TRUE(game.shown("s2_guizi4/scales/itemRoot/2/怀表"));
    EXPECT_TRUE(game.shown("s2_guizi4/scaleOpen"));
}

TEST(PutItem, MicroscopeRecordsEachEvidenceSlideAndCompletesWithAllSeven) {
    ItemLevel game;
    game.open("scene2/btn_5");
    ASSERT_EQ(game.top(), "s2_guizi5");
    const std::string slot = "s2_guizi5/microscope/itemRoot/";

    game.select("g1_bolipian_zhiwen_haidao");
    // The checks follow one slide through time: at 0.25 s it is not yet visible, at 0.55 s it
    // shows but is not recorded, and at 0.95 s it is hidden again and recorded.
    game.tapView("s2_guizi5/microscope/click", 0.25);
    EXPECT_FALSE(game.shown(slot + "g1_bolipian_zhiwen_haidao")) << "still flying";
    game.advance(0.3);
    EXPECT_TRUE(game.shown(slot + "g1_bolipian_zhiwen_haidao"));
    EXPECT_EQ(eng::Prefs::getInt("g1_blq_5"), 0);
    game.advance(0.4);
    EXPECT_FALSE(game.shown(slot + "g1_bolipian_zhiwen_haidao")) << "seen, then put away";
    EXPECT_EQ(eng::Prefs::getInt("g1_blq_5"), 1);
    EXPECT_TRUE(GameManager::GetInstance().GetEventIsOk("p1_5_指纹"));
    EXPECT_EQ(game.stored("L12_PutItemState_g1_bolipian_zhiwen_haidao0"), "L12_PutItemState_g1_bolipian_zhiwen_haidao0|1");

    // A plain slide records no evidence.
    game.select("玻片");
    game.tapView("s2_guizi5/microscope/click", 1.2);
    EXPECT_FALSE(game.shown(slot + "玻片"));
    EXPECT_FALSE(game.shown("s2_guizi5/report"));
    game.skipTalk();

    // Five more slides put earlier; the seventh completes.
    for (const auto& s : putItem_op_xwj::kSlides)
        if (std::string(s.item) != "g1_bolipian_zhiwen_haidao" && std::string(s.item) != "g1_bopian_shiwu")
            SQLManager::GetInstance().ChangePutItemState(s.item, 1, 2, true);
    // The loop wrote its slides straight to the store, for level 1 and room 2, while the
    // microscope was already open. Putting the last slide must therefore count what the store
    // holds, not just what was put by tapping.
    game.select("g1_bopian_shiwu");
    // The report is still hidden at 0.7 s and visible at 1.0 s, which brackets the delay after the
    // slide appears.
    game.tapView("s2_guizi5/microscope/click", 0.7);
    EXPECT_FALSE(game.shown("s2_guizi5/report")) << "0.3 s after the slide shows";
    game.advance(0.3);
    EXPECT_TRUE(game.shown("s2_guizi5/report"));
    EXPECT_TRUE(GameManager::GetInstance().GetEventIsOk("p3_6_液体版"));
}

TEST(PutItem, AWrongItemOnAPutSpotGetsATalkAndChangesNothing) {
    // The scales (a holder whose items come back), the wall groove and the microscope.
    struct Case {
        // talk is the number of the list in talkInfos that the spot should answer with.
        const char* hotspot;
        const char* tapArea;
        const char* item;
        int talk;
    };
    for (const Case& c : {Case{"scene2/btn_4", "s2_guizi4/scales/btn/1", "硬币", 450},
                          Case{"scene2/btn_3", "s2_guizi3/holder/click", "钥匙", 451},
                          Case{"scene2/btn_5", "s2_guizi5/microscope/click", "硬币", 452}}) {
        SCOPED_TRACE(c.tapArea);
        // A new level for each case keeps a talk or a selection from the previous one out of the
        // checks.
        ItemLevel game;
        game.open(c.hotspot);
        auto* item = game.select(c.item);
        game.tapView(c.tapArea, 0.4);
        ASSERT_TRUE(readMessagePanel::instance) << "a talk answers the wrong item";
        const auto* lines = talkInfos::getTalkList(c.talk);
        ASSERT_NE(lines, nullptr);
        // Comparing the whole list catches a spot that answers with another spot's talk.
        EXPECT_EQ(readMessagePanel::instance->talkList, *lines);
        EXPECT_EQ(game.selected(), item) << "nothing consumed";
        // All three spots are in the corridor, so L12 fits each case. The scales save under a key
        // of their own, which is checked next.
        EXPECT_EQ(game.stored(std::string("L12_PutItemState_") + c.item + "0"), "-1");
        EXPECT_EQ(game.stored("L12PutItemState_canGet_scales0"), "-1");
    }
}
