/*
 * Opens the debug pop-ups by taps or by loading them directly, then reads the outcome from the
 * panel list, the inventory, the gold and the log. DebugLevel enters level 1 and waits for the
 * bar; its confirm() drives a whole pop-up from bar button to ok, and viewOpen() looks at the
 * result under the panel root. DBug_loadTX is loaded through the PanelManager instead of the bar.
 * Steps that animate need an advance() before the next tap or lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "engine/object/reflect.h"
#include "engine/ui/input_field.h"
#include "menus/debug/Cheat.h"
#include "menus/debug/DebugInputPanel.h"
#include "tests/support/game_harness.h"

namespace {

constexpr const char* kBar = "Canvas_ui/Root/dbugPanel(Clone)/";
constexpr const char* kLoad = "Canvas_ui/Root/DBug_load(Clone)";
constexpr const char* kGetItem = "Canvas_ui/Root/DBug_getitem(Clone)";

struct DebugLevel : GameHarness {
    DebugLevel() {
        enterLevel(1);
        advance(0.5);
    }
    // Opens a pop-up from the bar, types `text` and confirms; the pop-up has gone when this returns.
    void confirm(const char* button, const std::string& popup, const std::string& text) {
        // kBar already ends in a slash, so the button is just its node name, such as "1".
        tap(std::string(kBar) + button);
        advance(0.5);
        get(popup + "/root/InputField").getComponent<eng::InputField>()->setText(text);
        tap(popup + "/root/ok");
        // The old pop-up has to be gone before the next confirm(), because a second one would
        // carry the same path.
        advance(0.35);
        EXPECT_EQ(find(popup), nullptr) << "the pop-up closes after the confirm";
    }
    // A view that is loaded but hidden is found too, so being active in the hierarchy decides, not
    // mere existence.
    bool viewOpen(const std::string& name) {
        eng::GameObject* v = find("Canvas_scene/PanelRoot/" + name);
        return v && v->activeInHierarchy();
    }
};

} // namespace

TEST(DebugPanels, TheDebugBuildRegistersThemAndPutsTheBarOverTheLevel) {
    for (const char* type : {"dbugPanel", "Dbug_load", "DBug_loadTX", "DBug_getitem", "Cheat"})
        EXPECT_NE(eng::Registry::byName(type), nullptr) << type;
    DebugLevel game;
    // canTap() presses nothing; it asks whether a tap would reach the button, so a cover on top
    // fails it as well.
    EXPECT_TRUE(game.canTap(std::string(kBar) + "1"));
    EXPECT_TRUE(game.canTap(std::string(kBar) + "2"));
    game.loadScene("home");
    EXPECT_EQ(game.find("Canvas_ui/Root/dbugPanel(Clone)"), nullptr) << "levels only";
}

TEST(DebugPanels, ATypedViewNameOpensThatViewAndPathsAreRefused) {
    DebugLevel game;
    // Taken before the pop-up is used: once s1_guizi5 opens, back() is no longer the room.
    eng::GameObject* room = PanelManager::GetInstance().panelList.back().get();
    ASSERT_TRUE(room);
    ASSERT_FALSE(game.viewOpen("s1_guizi5"));
    game.confirm("1", kLoad, "s1_guizi5");
    EXPECT_TRUE(game.viewOpen("s1_guizi5"));
    EXPECT_GE(PanelManager::GetInstance().stampOf(*room), 0) << "the room below is marked for auto-removal";
    EXPECT_EQ(PanelManager::GetInstance().panelListInfo.back()[1], "s1_guizi5");

    // The names cover both slashes, a bare parent step and a drive colon, at the start and in the
    // middle.
    for (const char* bad : {"../scenes/home", "/etc/passwd", "scene1/../scene2", "sub/scene2", "..", "a\\b", "C:x"}) {
        SCOPED_TRACE(bad);
        const size_t views = PanelManager::GetInstance().panelList.size();
        // Without the clear, the message logged for an earlier name would satisfy the check below.
        game.log().clear();
        game.confirm("1", kLoad, bad);
        EXPECT_EQ(PanelManager::GetInstance().panelList.size(), views) << "nothing opened";
        EXPECT_TRUE(game.log().contains("not a plain view name"));
    }
    // s1_guizi5 is still open from the first confirm, so finding it active shows that the empty
    // input replaced nothing.
    game.confirm("1", kLoad, "");
    EXPECT_TRUE(game.viewOpen("s1_guizi5")) << "an empty input only closes";
}

TEST(DebugPanels, TheTestRoomsOpenByNameAndTheBarBringsItsGold) {
    GameHarness game;
    // Read before the level starts, since the bar adds its 1000 on arrival. DebugLevel would enter
    // the level in its constructor, too early for this reading, so the test uses a plain harness
    // and repeats the steps of confirm().
    const int gold = GameManager::GetInstance().getGoldCount();
    game.enterLevel(1);
    game.advance(0.5);
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + 1000) << "the bar's cheat";
    game.tap(std::string(kBar) + "1");
    game.advance(0.5);
    game.get(std::string(kLoad) + "/root/InputField").getComponent<eng::InputField>()->setText("debug_room1");
    game.tap(std::string(kLoad) + "/root/ok");
    game.advance(0.35);
    eng::GameObject* hub = game.find("Canvas_scene/PanelRoot/debug_room1");
    EXPECT_TRUE(hub && hub->activeInHierarchy()) << "the hub of the test rooms";
}

TEST(DebugPanels, ATypedItemNameGivesTheItemAndListSeparatorsAreRefused) {
    DebugLevel game;
    game.confirm("2", kGetItem, "钥匙");
    // The item reaches the inventory with a delay, so the count is read after a further 1.2
    // seconds.
    game.advance(1.2);
    EXPECT_EQ(SQLManager::GetInstance().GetItemCount("钥匙"), 1);
    for (const char* bad : {"钥匙,信封", "钥匙|5"}) {
        SCOPED_TRACE(bad);
        game.confirm("2", kGetItem, bad);
        EXPECT_TRUE(game.log().contains("may not hold"));
    }
    // Comparing the whole list shows that "钥匙,信封" was not split: neither a second 钥匙 nor a 信封 has
    // come in.
    EXPECT_EQ(SQLManager::GetInstance().GetInventory(), (std::vector<std::string>{"钥匙"}));
}

TEST(DebugPanels, OutsideALevelTheInputsOnlyClose) {
    GameHarness game;
    // The home scene has no bar, so the pop-up is loaded by hand under the UI root.
    eng::GameObject* popup = PanelManager::GetInstance().LoadOther("Prefabs/DBug_loadTX", game.find("Canvas_ui/Root"));
    ASSERT_TRUE(popup);
    game.advance(0.5);
    game.get("Canvas_ui/Root/DBug_loadTX(Clone)/root/InputField").getComponent<eng::InputField>()->setText("scene1");
    game.tap("Canvas_ui/Root/DBug_loadTX(Clone)/root/ok");
    game.advance(0.35);
    EXPECT_EQ(game.find("Canvas_ui/Root/DBug_loadTX(Clone)"), nullptr);
    EXPECT_EQ(game.scene(), "home");
    EXPECT_EQ(game.find("Canvas_scene/PanelRoot/scene1"), nullptr);
}

TEST(DebugPanels, TheViewWithoutAutoRemovalOpensByName) {
    DebugLevel game;
    eng::GameObject* room = PanelManager::GetInstance().panelList.back().get();
    ASSERT_TRUE(room);
    PanelManager::GetInstance().LoadOther("Prefabs/DBug_loadTX", game.find("Canvas_ui/Root"));
    game.advance(0.5);
    game.get("Canvas_ui/Root/DBug_loadTX(Clone)/root/InputField").getComponent<eng::InputField>()->setText("s1_guizi4");
    game.tap("Canvas_ui/Root/DBug_loadTX(Clone)/root/ok");
    game.advance(0.35);
    EXPECT_TRUE(game.viewOpen("s1_guizi4"));
    // The counterpart of the s1_guizi5 case: there the room's stamp is 0 or more, here -1 means
    // that no removal is pending.
    EXPECT_EQ(PanelManager::GetInstance().stampOf(*room), -1) << "the room below is hidden without a removal stamp";
}

TEST(DebugPanels, EveryCheatAddsAThousandGold) {
    GameHarness game;
    const int gold = GameManager::GetInstance().getGoldCount();
    int tipNotices = 0;
    GameManager::GetInstance().AddEvent_tip([&tipNotices] { ++tipNotices; });
    for (int i = 0; i < 2; ++i) {
        // The component works without a bar or a level and acts within the next frame. Two rounds
        // give gold + 2000 and two notices.
        game.world().create("cheat", &game.get("Canvas_ui/Root"))->addComponent<Cheat>();
        game.frames(1);
    }
    EXPECT_EQ(GameManager::GetInstance().getGoldCount(), gold + 2000);
    EXPECT_EQ(tipNotices, 2);
}
