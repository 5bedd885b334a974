/*
 * Checks what a baseGuizi does when onOpen() completes it: which objects change, which steps and
 * keys are saved, and which live rooms are told. The first test fills in many of its fields at
 * once and compares a single sequence of effects and store writes. Recorder components and room
 * listeners write the effects to the journal behind g_journal, and merged() places the new store
 * keys between them. The other tests follow steps and hotspots that name a level and room, and the
 * last one also reloads the game.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "core/store/SQLiteTT.h"
#include "engine/audio/audio_system.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "scenes/objects/baseGuizi.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/rooms/scenePanel_common.h"
#include "tests/scenes/items/item_level.h"

namespace {

// One sequence of what happened, store writes included: each effect notes how many store entries
// existed when it happened, so the new keys can be placed between the effects.
struct Journal {
    // The number is how many store entries existed when the effect happened, so entries with a
    // lower index were written before it.
    std::vector<std::pair<size_t, std::string>> effects;
    void note(const std::string& what) { effects.emplace_back(SQLiter::SQLiteTT::Instance->entryCount(), what); }
    // With storeBefore 10 and the effects (11, "show A") and (13, "hide B"), the result is save
    // 10, show A, saves 11 and 12, hide B, then whatever was saved later. Writing to an existing
    // key adds no entry and so does not appear.
    std::vector<std::string> merged(size_t storeBefore) const {
        std::vector<std::string> out;
        const auto& order = storeOrder();
        size_t next = storeBefore;
        for (const auto& [count, what] : effects) {
            for (; next < count; ++next) out.push_back("save " + order[next]);
            out.push_back(what);
        }
        // Keys first written after the last effect still have to be listed.
        for (; next < order.size(); ++next) out.push_back("save " + order[next]);
        return out;
    }
    static std::vector<std::string> storeOrder() {
        std::vector<std::string> keys;
        // Entry keys in the order they were first written.
        for (size_t i = 0;; ++i) {
            std::string k = SQLiter::SQLiteTT::Instance->keyAt(i);
            // An empty key marks the end of the entries.
            if (k.empty()) break;
            keys.push_back(k);
        }
        return keys;
    }
};

// Null means that nothing is being recorded; hooks and listeners test it because they can also run
// outside the recorded stretch.
Journal* g_journal = nullptr;

// Turns an object's activation and deactivation into journal entries under its name, so only
// objects that carry one appear as "show" or "hide".
class Recorder : public eng::Component {
public:
    void onEnable() override {
        if (g_journal) g_journal->note("show " + gameObject().name());
    }
    void onDisable() override {
        if (g_journal) g_journal->note("hide " + gameObject().name());
    }
};

struct Level : GameHarness {
    Level() { enterLevel(1); }
    // Pass active as false for an object that the routine is expected to open.
    eng::GameObject* make(const std::string& name, eng::GameObject* parent, bool active = true) {
        auto* o = world().create(name, parent);
        o->setActive(active);
        o->addComponent<eng::Image>();
        return o;
    }
};

} // namespace

TEST(CompletionRoutine, RunsEveryConfiguredStepInItsFixedOrder) {
    Level game;
    Journal journal;
    g_journal = &journal;
    auto* panelRoot = game.find("Canvas_scene/PanelRoot");
    auto& room = *gameSceneManager::instance->FindGlobalOBJ("scene1")->getComponent<scenePanel_common>();
    for (int n : {11, 12, 13})
        room.valueChange[static_cast<size_t>(n)].addListener([n](bool v) {
            if (g_journal) g_journal->note("over" + std::to_string(n) + (v ? "=true" : "=false"));
        });
    // These two objects belong to the room already; the routine reaches them through the paths set
    // in guiziPath and Over_close_guiziPath.
    game.find("Canvas_scene/PanelRoot/scene1/openGuiziRoot/柜子")->addComponent<Recorder>();
    game.find("Canvas_scene/PanelRoot/scene1/btn_1")->addComponent<Recorder>();

    auto* opened = game.make("A", panelRoot, false);
    opened->addComponent<Recorder>();
    auto* a = opened->addComponent<baseGuizi>();
    a->saveOpenInfoKey = "a";
    a->playAudio = true;
    auto* closed = game.make("B", panelRoot);
    closed->addComponent<baseGuizi>()->saveOpenInfoKey = "b";
    closed->addComponent<Recorder>();

    auto* richObj = game.make("rich", panelRoot);
    richObj->addComponent<Recorder>();
    auto* rich = richObj->addComponent<baseGuizi>();
    // The numbers are level, room and step: "1,7,2" is saved as L17_OverGuiZi2. No listener is
    // attached for that room, so only the save is expected.
    rich->overChangeValue_inOtherScene = "1,7,2";
    rich->完成后要打开的物体列表 = {opened};
    rich->完成后要关闭的物体列表 = {closed};
    rich->CallObjName = "scene1";
    rich->CallOverMethod = "Over11";
    rich->CallOverMethodString = "1,1,12";
    rich->CallOverChange_flase_value_index = 13;
    // Here the order is hotspot, room, level, the reverse of the step strings above: "5,1,1" shuts
    // hotspot 5 in room 1 of level 1.
    rich->Overed_Dont_Open_guizi_stringList = {"5,1,1"};
    rich->Overed_Open_guizi_stringList = {"6,1,1"};
    rich->完成后是否隐藏自己 = true;
    rich->saveOpenInfoKey = "rich";
    // Missing numbers fall back to the object's own room and level. "x" is saved as L11OPx0, "y,4"
    // names room 4 and gives L14OPy0, and "z,4,2" adds level 2 and gives L24OPz0.
    rich->OverOpenOtherGUiziChildList = {"x", "y,4", "z,4,2"};
    rich->OverCloseOtherGUiziChildList = {"w"};
    rich->GuiziName = "g1";
    rich->guiziPath = "openGuiziRoot/柜子";
    rich->Over_close_guiziPath = "btn_1";
    rich->OverEvent.add([] {
        if (g_journal) g_journal->note("event");
    });
    game.frames(1);

    // Drops the effects of the setup, such as B and rich being shown, so that the sequence starts
    // with onOpen().
    journal.effects.clear();
    const size_t before = SQLiter::SQLiteTT::Instance->entryCount();
    rich->onOpen();
    const std::vector<std::string> expected{
        "save L17_OverGuiZi2", // 2
        "show A",
        "save L11OPa0", // 3
        "save L11OPb0",
        "hide B", // 4
        "save L11_OverGuiZi12",
        "over12=true", // 6
        "save L11_OverGuiZi11",
        "over11=true", // 7
        "save L11_OverGuiZi13",
        "over13=false",                // 8
        "save L11AllDontCanOpenName0", // 11 (btn_5 already hidden)
        "save L11AllCanOpenName0",     // 12
        "event",                       // 14
        "hide rich",
        "save L11OPrich0", // 15
        "save L11OPx0",
        "save L14OPy0",
        "save L24OPz0", // 16
        "save L11OPw0", // 17
        "save L11_GuiZiState_g10",
        "show 柜子",  // 18
        "hide btn_1", // 19 (its state key is the one of 18)
    };
    EXPECT_EQ(journal.merged(before), expected);
    auto& sql = SQLManager::GetInstance();
    // Opening 柜子 and closing btn_1 write the same key. The second write adds no entry, so the list
    // above has one save for both, and the value left is the 0 of the closing.
    EXPECT_EQ(sql.GetGuiZiState("g1", 1, 1), 0) << "the closing step writes last";
    EXPECT_TRUE(sql.GetOPState("a", 1, 1, false));
    // The default passed is the opposite of the expected answer, so a state that was not saved
    // would fail here. The same holds for a and z.
    EXPECT_FALSE(sql.GetOPState("b", 1, 1, true));
    EXPECT_TRUE(sql.GetOPState("z", 2, 4, false));
    EXPECT_TRUE(game.find("Canvas_scene/PanelRoot/scene1/btn_6")->activeSelf());
    ASSERT_FALSE(game.engine().ext<eng::AudioSystem>().recorder().played().empty());
    EXPECT_EQ(game.engine().ext<eng::AudioSystem>().recorder().played().back().path, "music/guizi");
    // Locals are destroyed in reverse order, so the journal goes before the game. Recorders that
    // are disabled while the level is torn down must find null here, not a dead journal.
    g_journal = nullptr;
}

TEST(CompletionRoutine, AStepOfARoomInAnotherLevelIsSavedButNoLiveRoomHearsOfIt) {
    Level game;
    auto& room = *gameSceneManager::instance->FindGlobalOBJ("scene1")->getComponent<scenePanel_common>();
    int heard = 0;
    // The listener waits for the same room number and step that the string below names, so only
    // the level tells the two apart.
    room.valueChange[12].addListener([&heard](bool) { ++heard; });
    auto* obj = game.make("elsewhere", game.find("Canvas_scene/PanelRoot"));
    auto* op = obj->addComponent<baseGuizi>();
    op->CallOverMethodString = "2,1,12"; // level 2, its room 1, step 12
    game.frames(1);
    op->onOpen();
    EXPECT_EQ(SQLiter::SQLiteTT::Instance->GetValue("L21_OverGuiZi12"), "L21_OverGuiZi12|1");
    EXPECT_EQ(heard, 0) << "the study of level 1 is not level 2's room 1";
    EXPECT_FALSE(room.GetOver(12));
    EXPECT_EQ(SQLiter::SQLiteTT::Instance->GetValue("L11_OverGuiZi12"), "-1");
}

// "6,2,1": hotspot 6 of room 2 of level 1 opens there at once and after a reload, and nowhere else.
TEST(CompletionRoutine, AnOpenedHotspotOpensInItsOwnRoomOfItsOwnLevel) {
    ItemLevel game;
    auto& sql = SQLManager::GetInstance();
    game.tapView("scene1/btn_3");
    ASSERT_EQ(game.top(), "scene2");
    sql.addDontCanOpenName("6", 2, 1); // an earlier step shut the door
    // The shut hotspot was written straight to the store, so a reload is needed for the room to
    // apply it. The check that it is hidden gives the later opening something to prove.
    game.reenter();
    ASSERT_EQ(game.top(), "scene2");
    ASSERT_FALSE(game.shown("scene2/btn_6"));

    auto* door = game.world().create("door", &game.view("scene2"));
    auto* op = door->addComponent<baseGuizi>();
    op->Overed_Open_guizi_stringList = {"6,2,1"};
    game.frames(1);
    op->onOpen();
    EXPECT_TRUE(game.shown("scene2/btn_6")) << "the live room opens it at once";
    // This call takes level then room, while addDontCanOpenName() above takes the room first.
    EXPECT_EQ(sql.GetAllCanOpenName(1, 2), "6");
    // These are the places a misread string would hit: room and level swapped, room 1 of the
    // level, and the hotspot number 6 taken for a room.
    for (const auto& [level, room] : {std::pair{2, 1}, std::pair{1, 1}, std::pair{1, 6}})
        EXPECT_EQ(sql.GetAllCanOpenName(level, room), "-1") << level << "," << room;

    // The earlier shutting was saved too, so after the reload the opening has to win over it.
    game.reenter();
    ASSERT_EQ(game.top(), "scene2");
    EXPECT_TRUE(game.shown("scene2/btn_6")) << "and it stays open after a reload";
}
