/*
 * Plays a real level through a harness and checks cabinet objects, room panels and the scene
 * service by their visible and saved results. Most tests tap an object or call its handler,
 * advance the game clock past a delay or tween, then look at the panel stack, the active flags and
 * the store. Views pile up in PanelManager's panelList, whose back is the view on top, and rooms
 * and objects read their saved state again when they are enabled. For this reason several tests
 * write to the store first and then leave and re-enter a view.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/state/GameManager.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/loader.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/store/SQLManager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "scenes/objects/baseGuizi.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/rooms/canOpen_closeGuiziRoot.h"
#include "scenes/rooms/guiziContl.h"
#include "scenes/rooms/scenePanel_common.h"

namespace {

// Enters level 1 on construction, so whatever must be saved before the level loads needs a plain
// GameHarness, as in the resume test.
struct Level : GameHarness {
    Level() { enterLevel(1); }
    SQLManager& sql() { return SQLManager::GetInstance(); }
    eng::GameObject* views() { return find("Canvas_scene/PanelRoot"); }
    // Makes a bare interactive object directly under the panel root, outside the views. It is
    // active when the component is added, so fields set by the test come after its first enable;
    // tests that need them earlier build the object by hand.
    baseGuizi& object(const std::string& name) {
        auto* o = world().create(name, views());
        o->addComponent<eng::Image>();
        return *o->addComponent<baseGuizi>();
    }
    scenePanel_common& room1() { return *find("Canvas_scene/PanelRoot/scene1")->getComponent<scenePanel_common>(); }
    // Requires a non-empty panelList, which holds once the level is entered.
    std::string top() { return PanelManager::GetInstance().panelList.back()->name(); }
};

} // namespace

// An entry with two numbers means scene and index at the current level, and one with three puts
// the level first. The list passes when all its entries are saved as done.
TEST(InteractiveObject, PrerequisitesReadTheirRoomStepsAtTheRightLevel) {
    Level game;
    game.allowContentWarnings(); // some lists are malformed on purpose
    auto& g = game.object("lock");
    struct Case {
        bool isCheck;
        std::vector<std::string> list;
        bool expected;
    };
    // Arguments are level, scene, index and value. The same scene and index are saved at levels 1
    // and 2, so "2,5" and "2,2,5" read two different rows.
    game.sql().SaveOverGuiZi(1, 2, 5, 1);
    game.sql().SaveOverGuiZi(2, 2, 5, 1);
    // A row saved as 0 and a row that is absent, which reads -1, must both count as not done;
    // "3,1" and "4,4" cover the two.
    game.sql().SaveOverGuiZi(1, 3, 1, 0);
    const Case cases[] = {
        {false, {"9,9"}, true},  // no prerequisites to test
        {true, {}, true},        // an empty list passes
        {true, {"2,5"}, true},   // scene, index at the current level
        {true, {"1,2,5"}, true}, // level, scene, index
        {true, {"2,2,5", "2,5"}, true},
        {true, {"2,5", "3,1"}, false}, // a step saved 0 is not done
        {true, {"4,4"}, false},        // absent reads -1
        {true, {"x,5"}, false},        // malformed: not done, and a debug message
    };
    // One object serves all rows, which works because GetCanOp evaluates the current fields at
    // each call instead of keeping an earlier answer.
    for (const auto& c : cases) {
        g.isCheck = c.isCheck;
        g.checkStringList = c.list;
        EXPECT_EQ(g.GetCanOp(), c.expected) << (c.list.empty() ? "" : c.list[0]);
    }
    EXPECT_TRUE(game.log().contains("bad number list in checkStringList"));
}

// An entry is a name, then an optional scene, then an optional level. GetOPState takes the level
// before the scene, so "c,4,2" is read back as ("c", 2, 4).
TEST(InteractiveObject, OpenStatesOfOtherOperationsAtTheirCoordinates) {
    Level game;
    game.allowContentWarnings(); // one entry is broken on purpose
    auto& g = game.object("op");
    // "a" falls back to scene 1 at level 1 and "b,4" to level 1. The last two entries are
    // malformed, and neither may undo the good ones before them.
    g.OverOpenOtherGUiziChildList = {"a", "b,4", "c,4,2", "", "d,x"};
    g.onOpen();
    // The last argument is the answer when nothing is saved. It is false here, so a true result
    // proves that a row was written.
    EXPECT_TRUE(game.sql().GetOPState("a", 1, 1, false));
    EXPECT_TRUE(game.sql().GetOPState("b", 1, 4, false));
    EXPECT_TRUE(game.sql().GetOPState("c", 2, 4, false));
    // "d,x" has a scene that is not a number, so no open state may appear for "d", not even at the
    // default coordinates.
    EXPECT_FALSE(game.sql().GetOPState("d", 1, 1, false));
    EXPECT_TRUE(game.log().contains("bad open-state entry \"\""));
}

// The object stands inside a cabinet view, so its automatic close takes the whole view off the
// stack and uncovers the room.
TEST(InteractiveObject, AutoCloseGoesBackAfterPointThreeSeconds) {
    Level game;
    game.tap("Canvas_scene/PanelRoot/scene1/btn_1");
    game.frames(1);
    auto* box = game.find("Canvas_scene/PanelRoot/s1_guizi1/box")->getComponent<baseGuizi>();
    box->over_Aoto_close = true;
    box->onOpen();
    EXPECT_FLOAT_EQ(box->over_Aoto_time, 0.3f);
    // At 0.25 seconds the 0.3 second delay is still running; the further 0.1 brings the total to
    // 0.35 and past it.
    game.advance(0.25);
    EXPECT_EQ(game.top(), "s1_guizi1");
    game.advance(0.1);
    EXPECT_EQ(game.top(), "scene1");
}

// Opening a closable target starts it at scale 0 and grows it, while one that is not closable
// appears at full size at once.
TEST(InteractiveObject, PopInOfAClosableObject) {
    Level game;
    auto& opener = game.object("opener");
    auto& target = game.object("target");
    target.isCanClose = true;
    // The target is hidden first so that opener's onOpen is what shows it.
    target.gameObject().setActive(false);
    opener.完成后要打开的物体列表 = {&target.gameObject()};
    opener.onOpen();
    EXPECT_FLOAT_EQ(target.transform().localScale().x, 0.f);
    game.advance(0.6);
    EXPECT_FLOAT_EQ(target.transform().localScale().x, 1.f);
    // The pop-in leaves the image at alpha 0.6, not at full opacity.
    EXPECT_NEAR(target.gameObject().getComponent<eng::Image>()->alpha(), 0.6f, 1e-4);
    auto& plain = game.object("plain");
    plain.gameObject().setActive(false);
    // Replaces the list and calls onOpen a second time on the same opener, so the call has to work
    // again on an object that was already opened.
    opener.完成后要打开的物体列表 = {&plain.gameObject()};
    opener.onOpen();
    EXPECT_FLOAT_EQ(plain.transform().localScale().x, 1.f) << "shown at once";
}

TEST(InteractiveObject, TapClosesIt_ButNotThroughItsBackground) {
    Level game;
    game.tap("Canvas_scene/PanelRoot/scene1/btn_1");
    game.tap("Canvas_scene/PanelRoot/s1_guizi1/box/btn");
    // The drawer pops in when the box is opened, so the test waits for the tween to end before it
    // taps.
    game.advance(0.7);
    ASSERT_TRUE(game.find("Canvas_scene/PanelRoot/s1_guizi1/drawer")->activeInHierarchy());
    game.tap("Canvas_scene/PanelRoot/s1_guizi1/drawer/bg");
    // Half a second is ample for a close to finish, so a drawer that is still active means the tap
    // on "bg" started none.
    game.advance(0.5);
    EXPECT_TRUE(game.find("Canvas_scene/PanelRoot/s1_guizi1/drawer")->activeInHierarchy());
    // Tapping by coordinates is needed because the point must hit the drawer's image where the
    // background child does not cover it.
    game.tapAt(-250, -30); // the drawer's own image, above its background strip
    game.advance(0.5);
    EXPECT_FALSE(game.find("Canvas_scene/PanelRoot/s1_guizi1/drawer")->activeInHierarchy());
    // The default passed is true, so false can come only from a row that the close has saved.
    EXPECT_FALSE(game.sql().GetOPState("drawer", 1, 1, true));
}

// Walks the skip button through its outcomes: too little gold, payment, a repeat after payment and
// unmet prerequisites. The payment is remembered in the preferences under "xiaoGamePass" plus the
// object's key.
TEST(InteractiveObject, SkipForTenGold) {
    Level game;
    auto& g = game.object("puzzle");
    g.xiaoGameIdKey = "7";
    int done = 0;
    g.OverEvent.add([&] { ++done; });
    auto& gm = GameManager::GetInstance();
    // One short of the price, so the refusal is tested right at its limit: 9 is refused and left
    // untouched, while 9 + 1 = 10 pays and leaves 0.
    gm.setGoldCount(9);
    g.passButton_click(nullptr);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(gm.getGoldCount(), 9);
    // The offer is looked up after a frame, whereas completion and gold are checked right after
    // the click.
    game.frames(1);
    EXPECT_NE(game.find("Canvas_ui/Root/messageBoxHaveCB(Clone)"), nullptr) << "short of gold: the video offer";
    gm.AddGold(1);
    g.passButton_click(nullptr);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(gm.getGoldCount(), 0);
    EXPECT_EQ(eng::Prefs::getInt("xiaoGamePass7"), 1);
    g.passButton_click(nullptr);
    EXPECT_EQ(done, 2) << "paid once: completes again without charge";
    EXPECT_EQ(gm.getGoldCount(), 0);
    // A new key is needed because key "7" is already marked as paid, and an object marked so
    // completes without charge.
    g.xiaoGameIdKey = "8";
    g.isCheck = true;
    g.checkStringList = {"9,9"};
    // With 20 gold the price is no obstacle, so only the unmet "9,9" can stop the skip.
    gm.AddGold(20);
    g.passButton_click(nullptr);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(gm.getGoldCount(), 20) << "prerequisites not done: a tip, nothing charged";
}

// Puts a different fault in each of several fields and opens the object once. Every fault must
// leave its own message, so an early one may not cut short the handling of the later ones.
TEST(InteractiveObject, BadDesignerDataLeavesTheGamePlayable) {
    Level game;
    game.allowContentWarnings(); // broken on purpose
    auto& g = game.object("broken");
    g.CallOverMethodString = "1,one,3";
    g.overChangeValue_inOtherScene = "1,2";
    // "4" has too few parts and "4,x,1" has a part that is not a number.
    g.Overed_Open_guizi_stringList = {"4", "4,x,1"};
    g.CallObjName = "scene1";
    g.CallOverMethod = "NoSuchStep";
    g.guiziPath = "no/such/cabinet";
    g.onOpen();
    EXPECT_TRUE(game.log().contains("bad number list in CallOverMethodString"));
    EXPECT_TRUE(game.log().contains("bad hotspot entry \"4\""));
    EXPECT_TRUE(game.log().contains("the room has no step method \"NoSuchStep\""));
    EXPECT_TRUE(game.log().contains("请添加柜子物体--no/such/cabinet"));
    // The room must still take a tap after all those failures.
    game.tap("Canvas_scene/PanelRoot/scene1/btn_1");
    EXPECT_EQ(game.top(), "s1_guizi1") << "the game goes on";
}

// Hotspot btn_n opens the view named in str[n]. Without an entry in the scene data that name is
// "s1_guizi" plus n for this room.
TEST(RoomPanel, HotspotsOpenTheirViews) {
    Level game;
    auto& room = game.room1();
    EXPECT_EQ(room.str[1], "s1_guizi1") << "default view names";
    EXPECT_EQ(room.str[5], "s1_guizi5");
    EXPECT_EQ(room.str[3], "scene2") << "set in the scene data";
    game.tap("Canvas_scene/PanelRoot/scene1/btn_1");
    auto& pm = PanelManager::GetInstance();
    // A stamp of -1 means that the panel is not marked for removal; zero or more means that it is.
    EXPECT_EQ(pm.stampOf(room.gameObject()), -1) << "btn_1 does not mark the room for removal";
    game.tap("Canvas_scene/PanelRoot/s1_guizi1/return");
    // btn_7 is pointed at the view btn_1 has just opened, so a difference in the room's mark comes
    // from the button and not from the view.
    room.str[7] = "s1_guizi1";
    room.btn[7]->setActive(true);
    game.tap("Canvas_scene/PanelRoot/scene1/btn_7");
    EXPECT_GE(pm.stampOf(room.gameObject()), 0) << "btn_7 marks the covered room for removal";
}

// A step is raised by its method name and cleared by its number. Both ways change the flag, save
// it and tell the listeners.
TEST(RoomPanel, StepFlagsRaisedByNameAndClearedByNumber) {
    Level game;
    game.allowContentWarnings(); // step methods the room lacks, on purpose
    auto& room = game.room1();
    std::vector<bool> seen;
    // Collects each notified value, so the comparison below checks the order and also that no
    // extra notification came.
    room.valueChange[10].addListener([&](bool v) { seen.push_back(v); });
    room.ChangeValueToTrue("Over10");
    EXPECT_TRUE(room.GetOver(10));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 1, 10), 1);
    room.ChangeValueToFlase(10);
    EXPECT_FALSE(room.GetOver(10));
    EXPECT_EQ(game.sql().GetOverGuiZi(1, 1, 10), 0);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    room.ChangeValueToTrue("OverEvent2");
    EXPECT_TRUE(room.GetOverEvent(2));
    // The room has no such step, so the request ends in a log message and the game carries on.
    room.ChangeValueToTrue("Over7");
    EXPECT_TRUE(game.log().contains("the room has no step method \"Over7\""));
    // The panel does have a start method, but it is not a step; asking for it by name must be
    // reported like an unknown step.
    room.ChangeValueToTrue("start");
    EXPECT_TRUE(game.log().contains("\"start\""));
    // The index is the part between the first and second underscore, or up to the end if there is
    // no second one. A name without an underscore comes back whole.
    EXPECT_EQ(scenePanel_common::GetItemIndex("a_12_b"), "12");
    EXPECT_EQ(scenePanel_common::GetItemIndex("a_12"), "12");
    EXPECT_EQ(scenePanel_common::GetItemIndex("a"), "a");
}

// All the store writes happen while the room is covered, so the changes seen after the return come
// from the room reading the store on enable.
TEST(RoomPanel, RebuildsFromTheStoreOnEveryLaterEnable) {
    Level game;
    auto& room = game.room1();
    game.tap("Canvas_scene/PanelRoot/scene1/btn_1");
    // The stray row must be passed over without harm to the rest of the rebuild.
    game.sql().SaveOverGuiZi(1, 1, 8, 1); // read, but the room has no flag 8
    game.sql().ChangeGuiZiState("柜子", 1, 1, true);
    game.sql().ChangeGetItemState("信封_1_1", 1, true);
    // Hotspot 4 is put on both the list to show and the list to hide. The hide list has to win,
    // which fixes the order in which the room applies them.
    game.sql().addCanOpenName("4", 1, 1);
    game.sql().SetAllDontCanOpenName(1, 1, "4,3");
    // Returning enables the room again, and that is what starts the rebuild.
    game.tap("Canvas_scene/PanelRoot/s1_guizi1/return");
    EXPECT_TRUE(game.find("Canvas_scene/PanelRoot/scene1/openGuiziRoot/柜子")->activeSelf());
    EXPECT_FALSE(game.find("Canvas_scene/PanelRoot/scene1/openGuiziRoot/柜子/信封")->activeSelf()) << "already taken";
    EXPECT_FALSE(game.find("Canvas_scene/PanelRoot/scene1/btn_4")->activeSelf()) << "in both lists it ends hidden";
    EXPECT_FALSE(game.find("Canvas_scene/PanelRoot/scene1/btn_3")->activeSelf());
    (void)room;
}

// A hotspot named in noEventList loses its input component while its object stays visible.
TEST(RoomPanel, NoEventListHotspotsStayButDoNothing) {
    eng::testing::HarnessOptions o;
    GameHarness game(o);
    game.enterLevel(1);
    auto* btn = game.find("Canvas_scene/PanelRoot/scene1/btn_1");
    // Checked first, since the missing component below proves nothing unless it was there before.
    ASSERT_NE(btn->getComponent<NewEventInterface>(), nullptr);
    auto* room = game.find("Canvas_scene/PanelRoot/scene1")->getComponent<scenePanel_common>();
    room->noEventList = "1";
    // The room set itself up when the level was entered, so isInit is cleared before start is
    // called by hand to apply the new list.
    room->isInit = false;
    room->start();
    game.frames(1);
    EXPECT_EQ(btn->getComponent<NewEventInterface>(), nullptr);
    EXPECT_TRUE(btn->activeSelf());
}

// The saved view decides what lies on top of the room. An ordinary cabinet view hides the room,
// and an empty name or the room's own name gives just the room.
TEST(SceneService, ResumesTheSavedRoomAndView) {
    struct Case {
        const char* view;
        const char* top;
        bool roomShown;
    };
    const Case cases[] = {
        {"s1_guizi1", "s1_guizi1", false},
        {"s1_Event2", "s1_Event2", true}, // an event view leaves the room visible below it
        {"scene1", "scene1", true},
        {"", "scene1", true},
    };
    for (const auto& c : cases) {
        GameHarness game;
        // Both preferences must be set before enterLevel, which is when the saved place is read.
        eng::Prefs::setInt("curScene_1", 1);
        eng::Prefs::setString("curSceneTX_1", c.view);
        game.enterLevel(1);
        EXPECT_EQ(PanelManager::GetInstance().panelList.back()->name(), c.top) << c.view;
        EXPECT_EQ(gameSceneManager::instance->FindGlobalOBJ("scene1")->activeInHierarchy(), c.roomShown) << c.view;
    }
}

// Registering a second object under a used key replaces the first and logs it, and a destroyed
// object must not be handed out by its old key.
TEST(SceneService, RegistryReplacesAndForgetsDestroyedObjects) {
    Level game;
    auto& gsm = *gameSceneManager::instance;
    auto* a = game.world().create("a");
    auto* b = game.world().create("b");
    gsm.registerGlobalOBJ("x", a);
    gsm.registerGlobalOBJ("x", b);
    EXPECT_EQ(gsm.FindGlobalOBJ("x"), b);
    EXPECT_TRUE(game.log().contains("已经存在相同KEY,已经替换"));
    // A frame is run after the destroy, so the lookup happens when the object is really gone; the
    // answer must then be null and not a stale pointer.
    game.world().destroy(b);
    game.frames(1);
    EXPECT_EQ(gsm.FindGlobalOBJ("x"), nullptr);
    EXPECT_EQ(gsm.FindGlobalOBJ("scene1"), game.find("Canvas_scene/PanelRoot/scene1"));
}

// Objects in an event view are stored under scene 0 and not under the number of the room they are
// opened from.
TEST(SceneService, EventViewsReadTheirObjectsWithSceneZero) {
    Level game;
    // Arguments are name, level, scene and state. The row is written before the view opens so that
    // the view finds it when it reads its objects.
    game.sql().ChangeOPState("note", 1, 0, false);
    game.tap("Canvas_scene/PanelRoot/scene1/btn_2");
    game.advance(0.7);
    EXPECT_FALSE(game.find("Canvas_scene/PanelRoot/s1_Event2/root/note")->activeSelf());
    EXPECT_TRUE(PanelManager::isUiShow) << "an event view stops walking input";
    game.tap("Canvas_scene/PanelRoot/s1_Event2/return");
    // An event view takes time to go away, so the flag is checked after a wait and not right after
    // the tap.
    game.advance(0.3);
    EXPECT_FALSE(PanelManager::isUiShow);
}

TEST(SceneService, AToggleWithoutAKeyDoesNotSaveItsRoot) {
    Level game;
    game.sql().addCanOpenName("4", 1, 1);
    // Leaving the room and coming back makes it read the list again, which reveals btn_4 for the
    // tap below.
    game.tap("Canvas_scene/PanelRoot/scene1/btn_1");
    game.tap("Canvas_scene/PanelRoot/s1_guizi1/return");
    game.tap("Canvas_scene/PanelRoot/scene1/btn_4");
    auto* safe = game.find("Canvas_scene/PanelRoot/s1_guizi4/safe")->getComponent<baseGuizi>();
    // Without this key the toggle has nowhere to save its root's state, while the cabinet's own
    // state is kept under another name and is still updated.
    safe->saveOpenInfoKey.clear();
    game.tap("Canvas_scene/PanelRoot/s1_guizi4/safe/close_btn");
    EXPECT_FALSE(game.find("Canvas_scene/PanelRoot/s1_guizi4/safe/root")->activeSelf());
    // Nothing is stored for the root, so the default of true comes back although the root is now
    // hidden.
    EXPECT_TRUE(game.sql().GetOPState("safeRoot", 1, 1, true)) << "nothing saved";
    EXPECT_EQ(game.sql().GetGuiZiState("保险箱", 1, 1), 0) << "the cabinet state follows the toggle";
}

// The mask is opaque while the room is hidden, clears over about a second after each enable, and
// is switched off at the end.
TEST(RoomPanel, FadesInFromBlackOnEveryEnable_TheFirstEntryToo) {
    Level game;
    auto* mask = game.find("Canvas_scene/PanelRoot/scene1/mask");
    auto alpha = [&] { return mask->getComponent<eng::Image>()->alpha(); };
    ASSERT_TRUE(mask->activeSelf()) << "entering the level fades the room in";
    // The fade has already begun by the time the level is entered, so alpha is below 1 but still
    // in its first half.
    EXPECT_GT(alpha(), 0.5f);
    EXPECT_LT(alpha(), 1.f);
    game.tap("Canvas_scene/PanelRoot/scene1/btn_1"); // the fading mask does not catch taps
    EXPECT_EQ(game.top(), "s1_guizi1");
    // Hiding the room in mid-fade must reset the mask; otherwise the next entry would start half
    // transparent.
    EXPECT_FLOAT_EQ(alpha(), 1.f) << "a hidden room's mask waits opaque";
    game.tap("Canvas_scene/PanelRoot/s1_guizi1/return");
    EXPECT_TRUE(mask->activeSelf());
    game.advance(0.5);
    EXPECT_GT(alpha(), 0.f);
    EXPECT_LT(alpha(), 0.9f);
    // 1.1 seconds after the return the fade must be over and the mask inactive.
    game.advance(0.6);
    EXPECT_FALSE(mask->activeSelf());
}

// Opens a view, covers it with a second one and checks whether the covered view was marked. A
// guiziContl on the view overrides the third argument of showPanel; without one the argument
// stands.
TEST(SceneService, CoveredViewsAreMarkedForRemovalAsTheirCabinetContainerSays) {
    Level game;
    auto& gsm = *gameSceneManager::instance;
    auto& pm = PanelManager::GetInstance();
    struct Case {
        const char* view;
        bool dontAutoDestroy;
        bool askedFor;
        bool stamped;
    };
    const Case cases[] = {
        {"s1_guizi1", false, false, true}, // a cabinet container decides, whatever the call asks
        {"s1_guizi1", true, true, false},
        {"s1_guizi4", false, false, false}, // an event cabinet view has no say: the call decides
        {"s1_guizi4", false, true, true},
    };
    for (const auto& c : cases) {
        eng::GameObject* view = gsm.showPanel(c.view, true, false);
        ASSERT_NE(view, nullptr);
        // s1_guizi4 has no guiziContl, so its rows skip this and their dontAutoDestroy value plays
        // no part.
        if (auto* box = view->getComponent<guiziContl>()) box->DontAotoDestory = c.dontAutoDestroy;
        // This call does the covering, so its third argument is the request under test. In the
        // second row the call asks for removal but DontAotoDestory is set, and the view stays
        // unmarked.
        gsm.showPanel("s1_guizi5", true, c.askedFor);
        EXPECT_EQ(pm.stampOf(*view) >= 0, c.stamped) << c.view << " " << c.askedFor;
        // Two steps back, one for the covering view and one for the view itself, so that the next
        // row starts from the room again.
        gsm.lastPanel(false, false);
        gsm.lastPanel(false, false);
        ASSERT_EQ(game.top(), "scene1");
    }
}

// The automatic close works by the kind of view the object stands in: an event view shrinks and
// then leaves, and an event cabinet view stays open.
TEST(InteractiveObject, AutoCloseShrinksAnEventViewAway_NotAnEventCabinetView) {
    Level game;
    game.tap("Canvas_scene/PanelRoot/scene1/btn_2");
    game.advance(0.7);
    auto& inEvent = game.object("clue");
    inEvent.gameObject().setParent(game.find("Canvas_scene/PanelRoot/s1_Event2/root"), false);
    inEvent.over_Aoto_close = true;
    inEvent.onOpen();
    // 0.35 seconds is just past the 0.3 second delay: the return has been used, but the shrinking
    // still keeps the view on the stack.
    game.advance(0.35);
    EXPECT_FALSE(game.find("Canvas_scene/PanelRoot/s1_Event2/return")->activeSelf()) << "the return is tapped for it";
    EXPECT_EQ(game.top(), "s1_Event2") << "the view shrinks first";
    game.advance(0.25);
    EXPECT_EQ(game.top(), "scene1");

    game.sql().addCanOpenName("4", 1, 1);
    // Opened straight through the service, so the test needs no visible hotspot for it.
    gameSceneManager::instance->showPanel("s1_guizi4", true, false);
    game.frames(1);
    auto& inSafe = game.object("dial");
    inSafe.gameObject().setParent(game.find("Canvas_scene/PanelRoot/s1_guizi4"), false);
    inSafe.over_Aoto_close = true;
    inSafe.onOpen();
    // Well past the 0.3 second delay, so a close would have happened by now if one had been due.
    game.advance(0.5);
    EXPECT_EQ(game.top(), "s1_guizi4") << "only a cabinet container or an event view closes";
}

// Three small components share one level, and each part leaves the room on top for the next.
TEST(SceneService, SmallViewComponents) {
    Level game;
    auto* room = game.find("Canvas_scene/PanelRoot/scene1");
    auto& gm = GameManager::GetInstance();

    // initEventno: children by story event.
    auto* events = game.world().create("events", room);
    // Hidden until the children exist and the story event is set, because the component sorts its
    // children when it is enabled.
    events->setActive(false);
    for (const char* n : {"ev_done", "ev_open"}) game.world().create(n, events);
    events->addComponent<initEventno>();
    gm.setEventIsOk("ev_done");
    events->setActive(true);
    EXPECT_TRUE(game.find("Canvas_scene/PanelRoot/scene1/events/ev_done")->activeSelf());
    EXPECT_FALSE(game.find("Canvas_scene/PanelRoot/scene1/events/ev_open")->activeSelf());

    // enterTX: shown, it opens its view and hides itself.
    auto* enter = game.world().create("enter", room);
    enter->setActive(false);
    // The view name is set while the object is inactive, since enabling it opens the view within
    // the same call, as the check without a frame shows.
    enter->addComponent<enterTX>()->str = "s1_guizi1";
    enter->setActive(true);
    EXPECT_EQ(game.top(), "s1_guizi1");
    EXPECT_FALSE(enter->activeSelf());
    game.frames(1);
    game.tap("Canvas_scene/PanelRoot/s1_guizi1/return");
    ASSERT_EQ(game.top(), "scene1");

    // returnOnly: its return button goes back.
    auto& pm = PanelManager::GetInstance();
    auto* viewer = game.world().create("viewer", game.views());
    viewer->addComponent<eng::Image>();
    game.world().create("return", viewer)->addComponent<eng::Image>();
    viewer->addComponent<returnOnly>();
    // The view is put on the stack by hand, so its info entry has to be added as well to keep the
    // two lists in step.
    pm.panelList.emplace_back(viewer);
    pm.panelListInfo.push_back({"game1/scene/", "viewer", "true"});
    // Hides the room as an opened view would, so that the return has something to show again.
    room->setActive(false);
    game.frames(1);
    game.tap("Canvas_scene/PanelRoot/viewer/return");
    EXPECT_EQ(game.top(), "scene1");
    EXPECT_TRUE(room->activeSelf());
    EXPECT_EQ(game.engine().ext<eng::AudioSystem>().recorder().played().back().path, "music/btnCommon");
}

// The component takes its return and skip buttons from its children. The skip button's visibility
// is worked out on each enable and does not follow the store in between.
TEST(InteractiveObject, ItsReturnChildClosesIt_AndItsSkipButtonWaitsForThePrerequisites) {
    Level game;
    auto* letter = game.world().create("letter", game.views());
    letter->addComponent<eng::Image>();
    game.world().create("return", letter)->addComponent<eng::Image>();
    auto* pass = game.world().create("pass", letter);
    pass->addComponent<eng::Image>();
    pass->transform().setLocalPosition({200, 0, 0});
    // Added after the children so that "return" and "pass" are there when it looks for them.
    auto* g = letter->addComponent<baseGuizi>();
    EXPECT_TRUE(pass->activeSelf()) << "no prerequisites: the skip is offered";

    g->saveOpenInfoKey = "letter";
    g->isCheck = true;
    g->checkStringList = {"1,5"};
    // Switching off and on forces a fresh enable, which makes the new prerequisite "1,5" take
    // effect.
    letter->setActive(false);
    letter->setActive(true);
    EXPECT_FALSE(pass->activeSelf()) << "evaluated again on every enable";
    // Saves scene 1, step 5 at level 1 as done, the very row that "1,5" asks for.
    game.sql().SaveOverGuiZi(1, 1, 5, 1);
    letter->setActive(false);
    letter->setActive(true);
    EXPECT_TRUE(pass->activeSelf());

    game.tap("Canvas_scene/PanelRoot/letter/return");
    EXPECT_EQ(game.engine().ext<eng::AudioSystem>().recorder().played().back().path, "music/btnCommon");
    game.advance(0.35);
    EXPECT_FALSE(letter->activeSelf());
    // The default is true, so false shows that closing saved the state under the key set above.
    EXPECT_FALSE(game.sql().GetOPState("letter", 1, 1, true));
}

// Tests which field names the loader accepts on each container type. Building the template is
// enough, so nothing is instantiated.
TEST(SceneService, DesignerFieldsOfTheContainersAndObjects) {
    Level game;
    struct Case {
        const char* component;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"type":"guiziContl","DontAotoDestory":true,"OnEnableReInit":true})", true},
        {R"({"type":"guiziContl_Event","OnEnableReInit":true,"levelInGame":1})", true},
        {R"({"type":"guiziContl_Event","DontAotoDestory":true})", false}, // event views have no say
        {R"({"type":"Event_guiziContl","OnEnableReInit":true})", false},
        {R"({"type":"baseGuizi","closeBtn":".","passButton":".","isInited":false,"xiaoyouxiTime":2})", true},
    };
    for (const auto& c : cases) {
        // The component text is spliced into a one-node scene before parsing, so each row can hold
        // plain scene data.
        auto node = nlohmann::json::parse(R"({"name":"v","components":[)" + std::string(c.component) + "]}");
        std::string error;
        const bool built = eng::Loader::buildTemplate(node, "test", error) != nullptr;
        EXPECT_EQ(built, c.accepted) << c.component << " " << error;
    }
}
