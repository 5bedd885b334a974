// The sample case played as a new player plays it: from the home menu on an empty data folder, through
// the rooms, the town's tutorial and the harbour, to the accusation in the hall and the ending. The
// table below is the walk: each step says what the player does and which components it exercises.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "core/tutorial/GuideManager.h"
#include "engine/base/random.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/help/helpPanel.h"
#include "puzzles/fishing/fishing.h"
#include "scenes/story/showXiongShou.h"
#include "tests/scenes/rooms/drawn_labels.h"
#include "tests/scenes/story/playthrough_shots.h"
#include "tests/support/game_harness.h"

namespace {

// Prefix for everything inside a room or cabinet view. shown() and tapView() add it themselves, so
// their arguments start at the view's name, while tap(), canTap() and find() need the full path.
constexpr const char* kViews = "Canvas_scene/PanelRoot/";
constexpr const char* kUi = "Canvas_ui/Root/";
constexpr const char* kTalk = "Canvas_ui/Root/talkPanel(Clone)";
constexpr const char* kChoice = "Canvas_ui/Root/selePanel(Clone)";
constexpr const char* kCatchBox = "Canvas_ui/Root/messageFashBox(Clone)";
constexpr const char* kEnding = "Canvas_ui/Root/gameOverShow(Clone)";
constexpr const char* kSlots = "Canvas_ui/Root/uiPanel/itemRoot/root/Viewport/root/";
constexpr const char* kSlide = "g1_bolipian_xueye_xinuo";
// Each string serves twice: as the saved key that says a clue was found, and as the name of the
// item the hook brings up. The harbour step reads the keys, and the luck test at the end compares
// the item names.
const std::vector<std::string> kHarbourClues = {"p6_1_一具尸体", "p6_2_绳子", "p6_3_工牌"};

// The harness starts the game on a fresh, empty data folder.
struct Case : GameHarness {
    // options() is static because its result goes to the base class constructor, which runs before
    // any member of Case exists.
    explicit Case(Player player = Player::FirstStart, const std::string& language = "zh")
        : GameHarness(options(language), player) {}
    static eng::testing::HarnessOptions options(const std::string& language) {
        eng::testing::HarnessOptions o;
        o.language = language;
        return o;
    }

    std::string top() { return topView(); }
    bool shown(const std::string& path) {
        // False both for a path that does not exist and for an object hidden by itself or by a
        // parent. An EXPECT_FALSE on it therefore also passes when the view is not open at all.
        auto* o = find(kViews + path);
        return o && o->activeInHierarchy();
    }
    // The settle time runs the game on after the tap, so the next line looks at the result and not
    // at a view still opening. Steps pass a shorter one to act during an animation and a longer
    // one to let it end.
    void tapView(const std::string& path, double settle = 0.7) {
        tap(kViews + path);
        advance(settle);
    }
    // Closes whichever view is on top through that view's own return button, so it depends on the
    // right view being open when it is called.
    void back() { tapView(top() + "/return"); }
    void tapUi(const std::string& path, double settle = 0.5) {
        tap(kUi + path);
        advance(settle);
    }
    void tapSlot(const std::string& item) {
        tap(kSlots + item);
        advance(0.3);
    }
    // Asks only whether the slot object exists, not whether it can be seen.
    bool inBar(const std::string& item) { return find(kSlots + item) != nullptr; }
    // Reads the count from the item store, not from the bar, so it checks what is saved and not
    // what is drawn.
    int uses(const std::string& item) { return SQLManager::GetInstance().GetItemCount(item); }
    std::string words(const std::string& path) { return get(path).getComponent<eng::Text>()->getText(); }
    // Taps "next" through the open talk, and any talk that follows it, until none is left (or `until`
    // appears).
    void talkThrough(const char* until = nullptr) {
        const std::string next = std::string(kTalk) + "/next";
        // The limit of 60 rounds turns a talk that cannot be finished into a failed assertion
        // below instead of an endless loop.
        for (int i = 0; i < 60 && !(until && find(until)); ++i) {
            // A gap between two talks is not yet the end: half a second is allowed for a follow-up
            // to open, and only if none comes does the loop stop.
            if (!find(kTalk)) {
                advance(0.5);
                if (!find(kTalk)) break;
            }
            // One second passes before each tap, and a round in which "next" cannot be tapped just
            // waits again. The talk is looked up anew after the wait because it may have closed
            // meanwhile.
            advance(1.0);
            if (find(kTalk) && canTap(next)) tap(next);
        }
        advance(0.3);
        // A failed ASSERT here leaves only this helper. The calling step runs on to its own end,
        // and the main test stops the walk afterwards through HasFatalFailure.
        if (until) ASSERT_TRUE(find(until)) << "waited for " << until;
        else ASSERT_FALSE(find(kTalk)) << "the talk never ended: " << tapBlocker(next);
    }
    // The task-book notice comes and goes on its own.
    void waitForNotice() {
        // Waits at most 40 times 0.25, which is 10 seconds, and returns at once if no notice is
        // up. It does not fail if the notice is still there at the end.
        for (int i = 0; i < 40 && find(std::string(kUi) + "UpdataSJ(Clone)"); ++i) advance(0.25);
    }
    // What the player sees now, judged by the layout check when one is attached.
    void look(const std::string& what) {
        if (checkpoint) checkpoint(what);
    }
    // Empty unless a test sets it, in which case look() passes it a description of the moment.
    std::function<void(const std::string&)> checkpoint;
    bool pageMarked(int page) { return shown("s2_guizi7/page" + std::to_string(page) + "/mark"); }
    bool clueShown(const std::string& key) { return shown("s2_guizi7/found/" + key); }
};

using Run = void (*)(Case&);
// One row of the walk. `run` is a plain function pointer, so the lambdas cannot capture anything:
// what one step leaves for the next lives in the running game or its saved data.
struct Step {
    const char* step;
    const char* player;
    const char* components;
    Run run;
};

// The rows run from top to bottom in one game, and each starts in the room where the one before
// ended. Moving or removing a row breaks later ones: the microscope needs the slide from the
// bookshelf, and the hall needs the lever. The first string is also the key into
// kWalkthroughOpensAt and the name given to the screenshot.
const Step kSteps[] = {
    {"home", "accepts the privacy box, closes the daily reward, taps Start",
     "homePanel, clausePanel, LoginEveryday, GameManager.loadLevel, gameSceneManager, scenePanel_common",
     [](Case& g) {
         // These two checks must come before the first tap, while nothing the player does has been
         // saved yet.
         EXPECT_FALSE(eng::Prefs::hasKey("ClauseAgree")) << "a new player";
         EXPECT_FALSE(eng::Prefs::hasKey("curScene_1"));
         g.advance(0.5);
         g.tapUi("clausePanel(Clone)/root/agree");
         g.tapUi("LoginEveryday(Clone)/root/close");
         g.tapUi("homePanel/root/start_btn");
         g.runUntilScene("gameScene");
         g.advance(1.0);
         ASSERT_EQ(g.top(), "scene1");
     }},
    {"bookcase", "opens the bookcase in the study and the box in it",
     "guiziContl, baseGuizi completion (open, close, room step, hotspot list, cabinet), updataSJ",
     [](Case& g) {
         // Checked before the bookcase is touched, so that the same button showing at the end of
         // the step is proved to be the result of opening the box.
         EXPECT_FALSE(g.shown("scene1/btn_4")) << "the safe is not there yet";
         g.tapView("scene1/btn_1");
         ASSERT_EQ(g.top(), "s1_guizi1");
         g.tapView("s1_guizi1/box/btn");
         g.waitForNotice();
         g.back();
         EXPECT_TRUE(g.shown("scene1/btn_4"));
     }},
    {"safe", "opens the safe and reads the IOU in it",
     "guiziContl_Event, canOpen_closeGuiziRoot, talkAction, readMessagePanel",
     [](Case& g) {
         g.tapView("scene1/btn_4");
         ASSERT_EQ(g.top(), "s1_guizi4");
         g.tapView("s1_guizi4/safe/root/letter/click");
         ASSERT_TRUE(g.find(kTalk));
         g.talkThrough();
         g.back();
     }},
    {"drawer", "takes the key and the magnifier from the drawer", "GetItem_op, uiManager (flight into the bar)",
     [](Case& g) {
         g.tapView("scene1/btn_5");
         // The second item is taken 0.1 seconds after the first, while the first is still on its
         // way to the bar. The 1.5 seconds after the second tap give both time to arrive before
         // the bar is read.
         g.tapView("s1_guizi5/drawer/mask/item", 0.1);
         g.tapView("s1_guizi5/drawer/mask1/item", 1.5);
         EXPECT_TRUE(g.inBar("钥匙"));
         EXPECT_EQ(g.uses("放大镜"), 2);
         g.back();
     }},
    {"witnesses", "asks the butler, then asks the neighbour what he saw that night",
     "talkAction, seleAction, readSeleInfoPanel (follow-up talk, valueKey)",
     [](Case& g) {
         g.tapView("scene1/btn_3");
         ASSERT_EQ(g.top(), "scene2");
         g.tapView("scene2/butler/click");
         g.talkThrough();
         g.tapView("scene2/neighbour/click");
         // Stops at the choice panel instead of at the end of the talk. The answer then opens a
         // follow-up talk, which the next talkThrough() finishes.
         g.talkThrough(kChoice);
         g.tapUi("selePanel(Clone)/info/1");
         g.talkThrough();
         EXPECT_TRUE(g.shown("scene2/clueLight"));
         EXPECT_EQ(eng::Prefs::getInt("valueKey1"), 1);
     }},
    {"second question", "asks the neighbour again and takes the other question: both clues are noted",
     "talkAction, seleAction (reopened by the talk), readSeleInfoPanel",
     [](Case& g) {
         g.tapView("scene2/neighbour/click");
         g.talkThrough(kChoice);
         g.tapUi("selePanel(Clone)/info/2");
         g.talkThrough();
         // The light clue was earned by the first question in the step before. Checking it again
         // shows that the second answer adds its clue without taking the first away.
         EXPECT_TRUE(g.shown("scene2/clueLight"));
         EXPECT_TRUE(g.shown("scene2/clueDebt"));
     }},
    {"desk", "goes back to the study's desk: looks at the photo there, and at the lamp the neighbour spoke of",
     "chose1to2, OpenHeidOBJ, talkAction",
     [](Case& g) {
         g.tapView("scene2/btn_9");
         g.tapView("scene1/btn_8");
         ASSERT_EQ(g.top(), "s1_guizi8");
         // Which of the three photos lies on the desk is not fixed, so the step collects those
         // that show, demands exactly one, and then taps that one.
         std::vector<std::string> photos;
         for (const char* p : {"a", "b", "c"})
             if (g.shown(std::string("s1_guizi8/photo/") + p)) photos.push_back(std::string("s1_guizi8/photo/") + p);
         ASSERT_EQ(photos.size(), 1u) << "one photo of three on the desk";
         g.tapView(photos[0] + "/click");
         ASSERT_TRUE(g.find(kTalk));
         g.talkThrough();
         // The light is checked before the lamp is tapped, so it cannot be an effect of the tap.
         EXPECT_TRUE(g.shown("s1_guizi8/lamp/light"));
         g.tapView("s1_guizi8/lamp/click");
         ASSERT_TRUE(g.find(kTalk));
         g.talkThrough();
         g.back();
     }},
    {"bookshelf", "takes the envelope, the coin and the bloody slide from the corridor's bookshelf",
     "GetItem_op_more, updataSJ",
     [](Case& g) {
         g.tapView("scene1/btn_3");
         g.tapView("scene2/btn_2");
         // The notice is allowed to go before the items are taken, so the three quick picks do not
         // happen while it is on screen.
         g.waitForNotice();
         for (const char* mask : {"mask", "mask1", "mask2"})
             g.tapView(std::string("s2_guizi2/shelf/") + mask + "/item", 0.1);
         // The three items were taken 0.1 seconds apart, so their flights overlap. This wait
         // covers the last of them; the envelope and the coin are checked later, after the
         // restart.
         g.advance(1.5);
         EXPECT_TRUE(g.inBar(kSlide));
         g.back();
     }},
    {"microscope", "selects the slide in the bar and lays it under the microscope",
     "uiManager selection, putItem_op_xwj (evidence entry), GameManager.showUpdataSJ",
     [](Case& g) {
         g.tapView("scene2/btn_5");
         ASSERT_EQ(g.top(), "s2_guizi5");
         // The order matters: the microscope acts on the item selected in the bar, so the slide
         // must be selected before the microscope is tapped.
         g.tapSlot(kSlide);
         g.tapView("s2_guizi5/microscope/click", 1.2);
         EXPECT_TRUE(GameManager::GetInstance().GetEventIsOk("p6_4_血液"));
         // Must be read before waitForNotice(), which lets the notice disappear.
         EXPECT_TRUE(g.find(std::string(kUi) + "UpdataSJ(Clone)")) << "the task-book notice";
         EXPECT_FALSE(g.inBar(kSlide)) << "the slide stays with the microscope";
         g.waitForNotice();
         g.back();
     }},
    {"tutorial", "walks the street to Mrs. Bonnie, to Kohl and his question, and back for the rod",
     "scene4Playercontl, JoystickManager, GuideAunt, GuideKohl, readSeleInfoPanel, GuideManager",
     [](Case& g) {
         g.tapView("scene2/btn_11");
         ASSERT_EQ(g.top(), "scene4");
         g.advance(0.2);
         // The sign of the first argument gives the direction: -60 leads to Mrs. Bonnie and 60 to
         // Kohl. The two later walks are given twice the length because they start from the far
         // person and not from where the player entered.
         g.walk(-60, 1.5);
         ASSERT_TRUE(g.find(std::string(kUi) + "新手教程03_大妈(Clone)"));
         g.talkThrough();
         g.walk(60, 3.0);
         ASSERT_TRUE(g.find(std::string(kUi) + "新手教程04_柯尔(Clone)"));
         g.talkThrough(kChoice);
         g.tapUi("selePanel(Clone)/info/1", 1.0);
         g.talkThrough();
         g.walk(-60, 3.0);
         ASSERT_TRUE(g.find(std::string(kUi) + "新手教程05_大妈_钓鱼竿(Clone)"));
         g.talkThrough(); // the rod, her farewell, and the street's end if the walk reached it
         EXPECT_TRUE(g.inBar("g1_diaoyugang"));
         // Uses the arrow's own flag instead of shown(), so an arrow that is still switched on is
         // caught even if a parent happens to be hidden.
         for (const char* arrow : {"uiPanel/向左指", "uiPanel/向右指"})
             EXPECT_FALSE(g.get(std::string(kUi) + arrow).activeSelf()) << arrow << " still points the way";
     }},
    {"harbour", "goes to the quay and drags the harbour with the hook until it gives up what was sunk there",
     "scene4 hotspot, NewplayerContl, FishController, diaoyu, diaoyuOver, messageFashShow, flyToTong, fashdaojishi",
     [](Case& g) {
         // Walks in short stretches and stops as soon as the hotspot can be tapped, because the
         // tutorial does not leave the player at an exact spot. If ten stretches are not enough,
         // the check for scene30 fails.
         for (int i = 0; i < 10 && !g.canTap(std::string(kViews) + "scene4/town/scene/btn_7"); ++i) g.walk(60, 0.3);
         g.tapView("scene4/town/scene/btn_7");
         ASSERT_EQ(g.top(), "scene30");
         g.walk(60, 0.5); // along the pier
         const std::string hook = "scene30/dredgeUI/btn_drag/click";
         int casts = 0;
         // True only when all three saved keys are nonzero; a key that was never written reads as
         // 0.
         auto found = [] {
             for (const auto& k : kHarbourClues)
                 if (eng::Prefs::getInt(k, 0) == 0) return false;
             return true;
         };
         // found() is asked before each cast and the count goes up after it, so `casts` is the
         // number of casts needed: if the fifth brings the last clue, it ends at 5. The limit of
         // 30 only keeps bad luck from looping on.
         for (; casts < 30 && !found(); ++casts) {
             // The button is out of use for a while after a cast, so the step polls for up to 5
             // seconds until it can be tapped again.
             for (int i = 0; i < 20 && !g.canTap(std::string(kViews) + hook); ++i) g.advance(0.25);
             g.tapView(hook, 0.6);
             ASSERT_TRUE(g.find(kCatchBox));
             // The box offers "get" for a catch and "close" for an empty hook. Which one can be
             // tapped tells the cases apart, and the box must be dismissed either way before the
             // next cast.
             const bool caught = g.canTap(std::string(kCatchBox) + "/root/get");
             g.tap(std::string(kCatchBox) + (caught ? "/root/get" : "/root/close"));
             g.advance(1.2);
             EXPECT_FALSE(g.find(kCatchBox));
         }
         EXPECT_TRUE(found());
         EXPECT_LE(casts, 12) << "the hook finds the three clues in a handful of casts";
         // The harbour gives only three of the page's four clues. This passes because the
         // microscope step already recorded the blood.
         EXPECT_TRUE(showXiongShou::page6IsOK());
     }},
    {"rod", "casts the rod from the quay, waits for a bite, keeps the catch and waits for the next cast",
     "FishController, diaoyu, playani1, diaoyuOver, messageFashShow, flyToTong, fashdaojishi",
     [](Case& g) {
         const std::string rod = std::string(kViews) + "scene30/fishUI/btn_GetFish/click";
         // The last cast of the hook may still be counting down, so the rod's button gets up to 10
         // seconds to come back.
         for (int i = 0; i < 40 && !g.canTap(rod); ++i) g.advance(0.25);
         ASSERT_TRUE(g.canTap(rod)) << "the rod's button is back after the countdown";
         g.tap(rod);
         g.advance(0.5);
         EXPECT_TRUE(g.shown("scene30/fishUI/wait"));
         g.look("rod: waiting for a bite");
         // The time until a bite varies, so the box is polled for up to 20 seconds; the half
         // second after it lets the box settle before its layout is judged.
         for (int i = 0; i < 80 && !g.find(kCatchBox); ++i) g.advance(0.25);
         ASSERT_TRUE(g.find(kCatchBox));
         g.advance(0.5);
         g.look("rod: the catch");
         const bool caught = g.canTap(std::string(kCatchBox) + "/root/get");
         g.tap(std::string(kCatchBox) + (caught ? "/root/get" : "/root/close"));
         g.advance(2.0);
         EXPECT_FALSE(g.find(kCatchBox));
     }},
    {"home again", "walks back to the manor's corridor", "scenePanel_common btn_9 (back), scene4 hotspot",
     [](Case& g) {
         g.tapView("scene30/town/scene/btn_9");
         ASSERT_EQ(g.top(), "scene4");
         for (int i = 0; i < 10 && !g.canTap(std::string(kViews) + "scene4/town/scene/btn_9"); ++i) g.walk(-60, 0.3);
         g.tapView("scene4/town/scene/btn_9");
         ASSERT_EQ(g.top(), "scene2");
     }},
    {"quit", "quits the game and starts it again: the bar, the opened things and the clues are as they were",
     "GameManager quit, SQLManager stores, gameSceneManager resume, uiManager refill, guiziContl rebuild, GetItem_op_more",
     [](Case& g) {
         // Everything checked below has to come from saved data, since the running game is gone.
         // The slide must stay absent from both places, the bar and the shelf, or the player could
         // take it twice.
         g.restartGame();
         g.tapUi("homePanel/root/start_btn");
         g.runUntilScene("gameScene");
         g.advance(1.0);
         ASSERT_EQ(g.top(), "scene2") << "back in the corridor";
         for (const char* item : {"钥匙", "放大镜", "信封", "硬币", "g1_diaoyugang"}) EXPECT_TRUE(g.inBar(item)) << item;
         EXPECT_FALSE(g.inBar(kSlide));
         g.tapView("scene2/btn_2");
         EXPECT_FALSE(g.shown("s2_guizi2/shelf/mask2/item")) << "the slide was taken";
         g.back();
         g.tapView("scene2/btn_9");
         EXPECT_TRUE(g.shown("scene1/btn_4")) << "the safe stays found";
         g.tapView("scene1/btn_1");
         EXPECT_FALSE(g.shown("s1_guizi1/lid"));
         g.back();
         // Returns to the corridor because the next step taps a hotspot of scene2.
         g.tapView("scene1/btn_3");
     }},
    {"case board", "looks at the case board: page 6 is complete and its four clues are listed", "showXiongShou, initEventno",
     [](Case& g) {
         g.tapView("scene2/btn_7");
         ASSERT_EQ(g.top(), "s2_guizi7");
         // Compares two truth values for each page, so it fails both when page 6 lacks its mark
         // and when another page has one.
         for (int p = 1; p <= 7; ++p) EXPECT_EQ(g.pageMarked(p), p == 6) << p;
         for (const char* key : {"p6_1_一具尸体", "p6_2_绳子", "p6_3_工牌", "p6_4_血液"})
             EXPECT_TRUE(g.clueShown(key)) << key;
         g.back();
     }},
    {"lever", "pulls the closet's lever, which unlocks the study's door to the hall",
     "baseGuizi (hotspot lists, room step of a parked room), scenePanel_common",
     [](Case& g) {
         // The study is not on screen while the lever is pulled in the corridor's closet. Its
         // hotspots are therefore read only after walking back: btn_19, the way into the hall,
         // must show, and btn_20 must not.
         g.tapView("scene2/btn_1");
         g.tapView("s2_guizi1/lever/btn");
         g.back();
         g.tapView("scene2/btn_9");
         EXPECT_FALSE(g.shown("scene1/btn_20"));
         ASSERT_TRUE(g.shown("scene1/btn_19"));
     }},
    {"hall", "goes into the hall, hears the maid, and names the neighbour",
     "guiziContl, talkAction, showXiongShou, seleAction",
     [](Case& g) {
         g.tapView("scene1/btn_19");
         ASSERT_EQ(g.top(), "s1_guizi19");
         g.tapView("s1_guizi19/maid/click");
         g.talkThrough();
         EXPECT_TRUE(g.shown("s1_guizi19/hint"));
         ASSERT_TRUE(g.shown("s1_guizi19/verdict/accuse")) << "page 6 is complete";
         g.tapView("s1_guizi19/verdict/accuse/click");
         g.talkThrough(kChoice);
         // The buttons stand for the suspects: 1 is the butler, 2 the neighbour and 3 the maid.
         // Only 2 leads to the ending that the next step expects.
         g.tapUi("selePanel(Clone)/info/2", 1.0);
         ASSERT_TRUE(g.find(kTalk)) << "the neighbour's confession";
         g.talkThrough();
     }},
    {"ending", "watches the ending: black, then the case book's solved page, and goes home",
     "updataSJ, gameOver, heiping, gameOverShow, gameOverShow1",
     [](Case& g) {
         EXPECT_EQ(eng::Prefs::getInt("IsPassOver", 0), 1);
         EXPECT_EQ(eng::Prefs::getString("g1_task_case"), "2") << "the task book's case is done";
         bool black = false;
         // The black screen is gone by the time the ending picture exists, so it has to be noticed
         // along the way. The loop samples every quarter second for up to 10 seconds and remembers
         // whether it was seen once.
         for (int i = 0; i < 40 && !g.find(kEnding); ++i) {
             black = black || g.find(std::string(kUi) + "heiping(Clone)");
             g.advance(0.25);
         }
         EXPECT_TRUE(black) << "the screen goes black first";
         ASSERT_TRUE(g.find(kEnding));
         for (int p = 1; p <= 7; ++p)
             EXPECT_EQ(g.get(std::string(kEnding) + "/player/" + std::to_string(p)).activeSelf(), p == 6);
         // The picture of a completed page fades in over several seconds. Reading its alpha
         // earlier would find it partly transparent.
         g.advance(6.5);
         EXPECT_FLOAT_EQ(g.get(std::string(kEnding) + "/player/6").getComponent<eng::Image>()->alpha(), 1.0f);
         g.tap(std::string(kEnding) + "/pass");
         g.runUntilScene("home");
         g.advance(0.5);
         g.tapUi("homePanel/root/start_btn");
         EXPECT_TRUE(g.find(std::string(kUi) + "reStartGame(Clone)")) << "a solved case offers to start over";
     }},
};

// The walkthrough's opening page after each step in the level: the first page whose step is not done
// yet (16: all fifteen pages of the story are done).
const std::map<std::string, int> kWalkthroughOpensAt = {{"home", 1},        {"bookcase", 2},    {"safe", 3},
                                                        {"drawer", 4},      {"witnesses", 6},   {"desk", 8},
                                                        {"bookshelf", 9},   {"microscope", 10}, {"tutorial", 11},
                                                        {"harbour", 12},    {"home again", 12}, {"quit", 12},
                                                        {"case board", 13}, {"lever", 14},      {"hall", 16}};

} // namespace

TEST(CasePlaythrough, ANewPlayerSolvesTheCaseFromTheHomeMenuToTheEnding) {
    for (const char* language : {"zh", "en"}) {
        SCOPED_TRACE(language);
        // Each language gets its own game, so the English walk also starts as a new player and
        // does not continue the Chinese one.
        Case game(Case::Player::FirstStart, language);
        std::vector<std::string> labels;
#if GAME_WITH_SDL
        layout::DrawnLabels drawn;
        // The check only collects its complaints in `labels`. The lambda refers to `drawn`,
        // `labels` and `language`, so it may be called only within this pass of the loop. Without
        // SDL no checkpoint is set and look() does nothing.
        game.checkpoint = [&](const std::string& what) { drawn.check(std::string(language) + ", " + what, labels); };
#endif
        PlaythroughShots shots(game, language);
        for (const Step& s : kSteps) {
            SCOPED_TRACE(std::string(s.step) + ": " + s.player + " [" + s.components + "]");
            s.run(game);
            // An ASSERT inside a step or helper ends only that function. This check ends the whole
            // test, because later steps would start from a state that was never reached; after a
            // fatal failure in "zh", "en" is not played.
            if (::testing::Test::HasFatalFailure()) return;
            game.look(std::string("after ") + s.step);
            shots.take(s.step);
            // Steps missing from the map are not checked here: "second question", "rod" and
            // "ending". Several steps may share a page, as "harbour", "home again" and "quit" do
            // with 12, when they finish nothing the walkthrough waits for.
            if (auto page = kWalkthroughOpensAt.find(s.step); page != kWalkthroughOpensAt.end()) {
                EXPECT_EQ(helpPanel::GetCurPage(), page->second) << "the walkthrough's opening page";
            }
        }
        for (const char* task : {"g1_task_study", "g1_task_harbour", "g1_task_case"})
            EXPECT_EQ(eng::Prefs::getString(task), "2") << "the task book is complete: " << task;
        // Layout complaints are reported last, one failure each, so a bad label does not cut the
        // walk short.
        for (const std::string& l : labels) ADD_FAILURE() << l;
    }
}

namespace {

// A returning player past the tutorial, with the evidence of page 6 but `missing`, at the study.
struct Hall : Case {
    // Tutorial progress and evidence are set before enterLevel(), so the rooms are entered with
    // them already in place.
    explicit Hall(const std::string& missing = "") : Case(Player::Returning) {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps progress
        for (std::string_view key : EventName_6page)
            if (key != missing) GameManager::GetInstance().setEventIsOk(std::string(key));
        enterLevel(1);
    }
    // Expects the player in scene1. The lever has to be pulled first, since it makes btn_19
    // available; after that the hall can be entered again without it.
    void enterHall() {
        tapView("scene1/btn_3");
        tapView("scene2/btn_1");
        tapView("s2_guizi1/lever/btn");
        back();
        tapView("scene2/btn_9");
        tapView("scene1/btn_19");
        ASSERT_EQ(top(), "s1_guizi19");
    }
    // Needs the hall open and page 6 complete, or there is no accuse button. It returns after the
    // suspect's last talk, when the verdict has taken effect.
    void accuse(int suspect) {
        tapView("s1_guizi19/verdict/accuse/click");
        talkThrough(kChoice);
        tapUi("selePanel(Clone)/info/" + std::to_string(suspect), 1.0);
        ASSERT_TRUE(find(kTalk));
        talkThrough();
    }
};

} // namespace

TEST(CaseAccusation, NamingAnInnocentEndsOnTheGameOverScreenAndTheCaseStaysOpen) {
    // A new Hall is built for each suspect, so the solved case at the end of the first pass cannot
    // influence the second.
    for (int suspect : {1, 3}) { // the butler, the maid
        SCOPED_TRACE(suspect);
        Hall game;
        game.enterHall();
        game.accuse(suspect);
        const std::string screen = "s1_guizi19/gameOverTip";
        ASSERT_TRUE(game.shown(screen));
        EXPECT_FALSE(game.shown("s1_guizi19/ending"));
        EXPECT_FALSE(game.find(kEnding));
        EXPECT_FALSE(game.find(std::string(kUi) + "heiping(Clone)"));
        EXPECT_EQ(game.words(std::string(kViews) + screen + "/Text"), "1000");
        EXPECT_FALSE(game.canTap(std::string(kViews) + "s1_guizi19/maid/click")) << "the screen covers the hall";
        // The home button comes 4 seconds after the screen; 4.2 leaves a small margin.
        game.advance(4.2);
        ASSERT_TRUE(game.shown(screen + "/gotohome"));

        // Nothing of the case is settled: not passed, the evidence kept, the accusation there to make again.
        EXPECT_EQ(eng::Prefs::getInt("IsPassOver", 0), 0);
        EXPECT_TRUE(showXiongShou::page6IsOK());
        game.tap(std::string(kViews) + screen + "/gotohome");
        game.runUntilScene("home");
        game.tapUi("homePanel/root/start_btn");
        game.runUntilScene("gameScene");
        game.advance(1.0);
        // The game resumes in the hall itself, so the lever and the way through the rooms are not
        // repeated before the new accusation.
        ASSERT_EQ(game.top(), "s1_guizi19") << "back in the hall";
        EXPECT_FALSE(game.shown(screen));
        EXPECT_TRUE(game.shown("s1_guizi19/verdict/accuse"));
        game.accuse(2);
        EXPECT_EQ(eng::Prefs::getInt("IsPassOver", 0), 1) << "the right name after a wrong one still solves it";
    }
}

TEST(CaseAccusation, TheSuspectsCannotBeAccusedUntilPageSixIsComplete) {
    Hall game("p6_4_血液"); // everything but the blood on the slide
    game.enterHall();
    EXPECT_FALSE(showXiongShou::page6IsOK());
    EXPECT_TRUE(game.shown("s1_guizi19/hint"));
    EXPECT_FALSE(game.shown("s1_guizi19/verdict/accuse"));
    // Checked as well as the hidden button, so that an accusation is also impossible by tapping
    // the place directly.
    EXPECT_FALSE(game.canTap(std::string(kViews) + "s1_guizi19/verdict/accuse/click"));
    // With the page incomplete, a talk with each of the three must end without the choice panel.
    // talkThrough() without an argument runs each talk to its end, so a panel opened by its last
    // line would be found.
    for (const char* who : {"butler", "neighbour", "maid"}) {
        game.tapView(std::string("s1_guizi19/") + who + "/click");
        ASSERT_TRUE(game.find(kTalk)) << who;
        game.talkThrough();
        EXPECT_FALSE(game.find(kChoice)) << "talking to " << who << " accuses nobody";
    }
    game.back();

    // The slide under the microscope finishes the page; the hall then lets the player name the culprit.
    game.tapView("scene1/btn_3");
    game.tapView("scene2/btn_2");
    game.waitForNotice();
    // Only the slide is taken; the other two items on the shelf have no part in page 6.
    game.tapView("s2_guizi2/shelf/mask2/item", 1.5);
    game.back();
    game.tapView("scene2/btn_5");
    game.tapSlot(kSlide);
    game.tapView("s2_guizi5/microscope/click", 1.2);
    game.waitForNotice();
    EXPECT_TRUE(showXiongShou::page6IsOK());
    game.back();
    game.tapView("scene2/btn_9");
    // Entering works without another visit to the closet because enterHall() already pulled the
    // lever. The accuse button must appear on this second visit, although it was hidden on the
    // first.
    game.tapView("scene1/btn_19");
    EXPECT_TRUE(game.shown("s1_guizi19/verdict/accuse"));
}

TEST(CaseHarbour, TheHookBringsUpTheThreeCluesInAFewCastsWhateverTheLuck) {
    Hall game;
    game.tapView("scene1/btn_3");
    game.tapView("scene2/btn_11");
    game.tapView("scene4/town/scene/btn_7");
    ASSERT_EQ(game.top(), "scene30");
    // The draw is tested directly on the component, without casts on screen, which makes 200
    // simulated players affordable.
    auto* haul = game.get(std::string(kViews) + "scene30/dredgeUI/haul").getComponent<diaoyuOver>();
    ASSERT_NE(haul, nullptr);
    int total = 0, worst = 0;
    constexpr int kPlayers = 200;
    for (std::uint64_t seed = 1; seed <= kPlayers; ++seed) {
        // Fixed seeds from 1 to 200 make the draws the same on every run, so a failure can be
        // repeated.
        eng::Random::seed(seed);
        std::set<std::string> found;
        int casts = 0;
        // The limit of 100 ends a game in which a clue cannot be drawn. Such a game then fails the
        // check on the worst case, as 100 is above 25.
        while (found.size() < kHarbourClues.size() && casts < 100) {
            ++casts;
            const int i = haul->pick(eng::Random::range(1, 100));
            // A negative index means no item, and it is ruled out before the conversion to size_t,
            // which would turn it into a huge position. The set ignores repeats: rope, rope,
            // nothing, body, badge counts as five casts for three clues.
            if (i >= 0 && std::count(kHarbourClues.begin(), kHarbourClues.end(), haul->itemNameList[static_cast<size_t>(i)]))
                found.insert(haul->itemNameList[static_cast<size_t>(i)]);
        }
        total += casts;
        worst = std::max(worst, casts);
    }
    // Compares totals to avoid a division: 7 times 200 allows 1400 casts, an average of seven.
    EXPECT_LE(total, 7 * kPlayers) << "about six casts on average";
    EXPECT_LE(worst, 25);
}
