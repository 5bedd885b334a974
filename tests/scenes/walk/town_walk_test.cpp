#include <gtest/gtest.h>
#include "engine/ui/text.h"

#include "engine/ui/text.h"
#include <string>
#include "engine/ui/text.h"
#include <vector>
#include "engine/ui/text.h"

#include "engine/ui/text.h"
#include "core/events/EventCenterManager.h"
#include "engine/ui/text.h"
#include "core/panels/PanelManager.h"
#include "engine/ui/text.h"
#include "core/tutorial/GuideManager.h"
#include "engine/ui/text.h"
#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "engine/storage/prefs.h"
#include "scenes/walk/Joystick.h"
#include "scenes/walk/NewplayerContl.h"
#include "tests/scenes/items/item_level.h"

namespace {

constexpr const char* kTalk = "Canvas_ui/Root/talkPanel(Clone)";
constexpr const char* kStreet = "Canvas_scene/PanelRoot/scene4/";

// The steps are passed in the order in which a new player meets them: the aunt, Kohl's talk, his
// question, the rod, the aunt's last talk.
void passWholeTutorial() {
    auto& guide = GuideManager::Instance();
    guide.PassGuideAunt();
    guide.PassGuideKohlTalk();
    guide.PassGuideKohlSelect();
    guide.PassGuideAuntGetFishingRod();
    guide.PassGuideAuntGetFishingRodTalkFinish();
}

// The level, out in the town street by the corridor's front door.
struct TownLevel : ItemLevel {
    // A new player's tutorial, or a finished one.
    explicit TownLevel(bool tutorialDone = true) {
        // With the tutorial finished, its talks do not cut into walks that test something else.
        // For a new player the finish key is removed, so a stored one cannot count.
        if (tutorialDone) passWholeTutorial();
        else eng::Prefs::deleteKey(GuideManager::kGuideFinish);
    }
    void goToTown() {
        // The level may already stand in the corridor, and then the first door is skipped.
        // Otherwise this expects to start in scene1.
        if (top() != "scene2") tapView("scene1/btn_3");
        tapView("scene2/btn_11");
        // A failed ASSERT returns only from this helper; the test that called it goes on.
        ASSERT_EQ(top(), "scene4");
        advance(0.2); // the stick re-arms 0.1 s after walking is switched on
    }
    float townX() { return get(std::string(kStreet) + "town").transform().localPosition().x; }
    // Turns the slide into a place on the street: a townX of -5000 means the player stands at
    // 5010.
    float streetPos() { return 10 - townX(); }
    // A finger on the stick, dragged `dx` sideways and held there.
    void hold(float dx) {
        // The finger goes down at -200 and moves in two steps; for dx = 60 they end at -170 and
        // -140. It stays down until letGo, which needs the same dx to lift it where it rests.
        press(-200, 0);
        move(-200 + dx / 2, 0);
        move(-200 + dx, 0);
    }
    void letGo(float dx) { release(-200 + dx, 0); }
    // Taps through the open talk until it has gone.
    void finishTalk() {
        // The button cannot be tapped at every moment, so each round waits a second and asks
        // first. Twenty rounds are the limit, so a talk that never closes ends in a failed check
        // and not in an endless loop. With no talk open only the last wait runs.
        for (int i = 0; i < 20 && find(kTalk); ++i) {
            advance(1.0);
            if (canTap(std::string(kTalk) + "/next")) tap(std::string(kTalk) + "/next");
        }
        advance(0.6);
    }
    std::string walkState() { return get(std::string(kStreet) + "player").getComponent<eng::Animator>()->currentState(); }
};

} // namespace

// Walk to the right end and be stopped there with its talk; clear the barrier at the left; the street
// widens; quit and come back standing where the walk stopped.
TEST(TownWalk, TheStickWalksToTheLimitsABarrierWidensThemAndTheStopIsKept) {
    TownLevel game;
    game.goToTown();
    EXPECT_FLOAT_EQ(game.townX(), -5000) << "no saved position: the start";

    game.hold(60); // a gentle push to the right walks
    game.advance(1.0);
    EXPECT_NEAR(game.townX(), -5150, 10) << "150 units a second";
    EXPECT_EQ(game.walkState(), "walk");
    // Three seconds at 150 units would lead to -5450, so the end at -5365 is what stops the walk.
    game.advance(2.0);
    EXPECT_FLOAT_EQ(game.townX(), -5365) << "stopped at the right end";
    EXPECT_TRUE(game.find(kTalk)) << "the end talks";
    game.letGo(60);
    game.finishTalk();

    game.hold(-200); // a full push to the left runs
    game.advance(1.0);
    EXPECT_EQ(game.walkState(), "run");
    // From -5365 to -4603 is 762 units. Walking covers only 450 in these three seconds, so
    // reaching the cart also shows that running is faster.
    game.advance(2.0);
    EXPECT_FLOAT_EQ(game.townX(), -4603) << "the cart stops the walk";
    game.letGo(-200);
    game.finishTalk();

    // The carter moves his cart: within a second the street reaches the crates.
    game.tap(std::string(kStreet) + "town/scene/carter/click");
    game.advance(0.5);
    game.finishTalk();
    EXPECT_FALSE(game.get(std::string(kStreet) + "town/scene/btn_2").activeSelf());
    game.advance(1.0);
    game.hold(-60);
    game.advance(2.0);
    game.letGo(-60);
    // Gives the release time to stop the walk and store the position before both are compared.
    game.advance(0.1);
    const float stopped = game.townX();
    EXPECT_GT(stopped, -4603) << "past where the cart stood";
    EXPECT_NEAR(eng::Prefs::getFloat("scene4TownPos"), stopped, 0.01f) << "saved when the walk stops";

    game.reenter();
    game.advance(0.5);
    // The level may come back in the street itself or in another room; only the latter needs the
    // way through the corridor.
    if (game.top() != "scene4") game.goToTown();
    EXPECT_FLOAT_EQ(game.townX(), stopped);
    EXPECT_FALSE(game.get(std::string(kStreet) + "town/scene/btn_2").activeSelf()) << "the cart stays gone";
}

TEST(TownWalk, TheFarLeftOfTheStreetOpensTheSquare) {
    TownLevel game;
    auto& sql = SQLManager::GetInstance();
    // Both entries are stored before the street is entered, so it comes up with its left part
    // already open.
    sql.addDontCanOpenName("2", 4, 1);
    sql.addDontCanOpenName("5", 4, 1);
    // 60 units short of the left end at -640, which walking covers in about 0.4 s of the second
    // held below.
    eng::Prefs::setFloat("scene4TownPos", -700);
    game.goToTown();
    game.advance(1.0);
    game.hold(-60);
    game.advance(1.0);
    game.letGo(-60);
    game.advance(0.8);
    EXPECT_EQ(game.top(), "scene23");
    // The stored position is the left end itself, where the walk was stopped.
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("scene4TownPos"), -640);
}

TEST(TownWalk, AShortDragNeitherShowsTheStickNorWalksAndTheMailboxMarkerFollowsThePlayer) {
    TownLevel game;
    game.goToTown();
    const std::string marker = std::string(kStreet) + "town/scene/mailbox/root";
    EXPECT_FALSE(game.get(marker).activeSelf());
    game.hold(8);
    game.advance(0.5);
    EXPECT_FLOAT_EQ(game.townX(), -5000);
    EXPECT_FLOAT_EQ(game.get("Canvas_ui/Root/joy/knob").getComponent<eng::Image>()->alpha(), 0);
    game.letGo(8);

    game.hold(60); // to the mailbox at 5120
    game.advance(0.4);
    EXPECT_TRUE(game.get(marker).activeSelf());
    EXPECT_FLOAT_EQ(game.get("Canvas_ui/Root/joy/knob").getComponent<eng::Image>()->alpha(), 1);
    game.advance(1.0);
    EXPECT_FALSE(game.get(marker).activeSelf()) << "walked past it, at " << game.streetPos();
    game.letGo(60);
    game.frames(2);
    EXPECT_FLOAT_EQ(game.get("Canvas_ui/Root/joy/knob").getComponent<eng::Image>()->alpha(), 0)
        << "the stick hides on release";
    EXPECT_FLOAT_EQ(game.get("Canvas_ui/Root/joy").getComponent<eng::Image>()->alpha(), 0);
}

// A drag straight up or down has no side to it; the stick's value is then 0, which walks right.
TEST(TownWalk, AnExactlyVerticalDragWalksRight) {
    for (const float dy : {80.0f, -80.0f}) {
        SCOPED_TRACE(dy);
        TownLevel game;
        game.goToTown();
        const float start = game.townX();
        game.press(-200, 0);
        game.move(-200, dy / 2);
        game.move(-200, dy);
        game.advance(1.0);
        EXPECT_EQ(game.walkState(), "walk");
        EXPECT_NEAR(game.townX(), start - 150, 10) << "to the right, at walking speed";
        game.release(-200, dy);
    }
}

// What is stored while the finger is still down is what a killed game would come back to: the
// walk is saved every two seconds along the way, and at once when the game leaves the screen.
TEST(TownWalk, AWalkInProgressIsSavedEveryTwoSecondsAndWhenTheGameLosesTheScreen) {
    TownLevel game;
    game.goToTown();
    auto stored = [] { return eng::Prefs::getFloat("scene4TownPos", 0); };
    ASSERT_EQ(stored(), 0) << "nothing saved yet";
    game.hold(60);
    game.advance(1.5);
    EXPECT_EQ(stored(), 0) << "not every frame";
    game.advance(0.8);
    EXPECT_NEAR(stored(), game.townX(), 50) << "two seconds into the walk";
    EXPECT_NE(stored(), game.townX());
    game.letGo(60);
    game.advance(0.1);
    EXPECT_FLOAT_EQ(stored(), game.townX()) << "and where it stops";

    struct Case {
        const char* what;
        void (*leave)(eng::Engine&);
    };
    const Case cases[] = {
        {"the window loses focus", [](eng::Engine& e) { e.focus(false); }},
        {"the app goes to the background", [](eng::Engine& e) { e.pause(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.hold(-60);
        game.advance(0.5);
        const float at = game.townX();
        ASSERT_NE(stored(), at);
        c.leave(game.engine());
        EXPECT_FLOAT_EQ(stored(), at);
        game.letGo(-60);
        game.advance(0.1);
    }
}

TEST(TownWalk, AModalPanelStopsTheWalkAndNothingBehindItMoves) {
    TownLevel game;
    game.goToTown();
    game.hold(60);
    game.advance(0.5);
    const float before = game.townX();
    ASSERT_LT(before, -5000);
    gameSceneManager::instance->showPanel("Event_xinfeng", false, false);
    game.advance(0.1);
    ASSERT_TRUE(PanelManager::isUiShow);
    // Read only now, because the street may still move a little until the panel counts as open.
    const float atOpen = game.townX();
    game.advance(1.0);
    EXPECT_FLOAT_EQ(game.townX(), atOpen) << "the street does not scroll on under the panel";
    // This character's resting state is spelled "idle", unlike the "idel" of the tapped street.
    EXPECT_EQ(game.walkState(), "idle");
    game.letGo(60); // the release lands on the panel
    game.advance(0.2);
    game.back();
    ASSERT_FALSE(PanelManager::isUiShow);
    game.advance(1.0);
    EXPECT_FLOAT_EQ(game.townX(), atOpen) << "no walk resumes without a new press";
}

TEST(TownWalk, MoveStopAndStartSwitchWalkingAndNeverStackTheHandlers) {
    TownLevel game;
    game.goToTown();
    auto& stick = *game.get("Canvas_ui/Root/joy").getComponent<Joystick>();
    EXPECT_EQ(stick.OnTouchMove.listenerCount(), 1);
    // Walking is already on, so repeated starts must add nothing; stacked handlers would each act
    // on the same move of the finger.
    for (int i = 0; i < 3; ++i) EventCenterManager::Instance().TriggerEvent(EventName::Move_Start);
    EXPECT_EQ(stick.OnTouchMove.listenerCount(), 1);
    EventCenterManager::Instance().TriggerEvent(EventName::Move_Stop);
    EXPECT_EQ(stick.OnTouchMove.listenerCount(), 0);
    game.hold(60);
    game.advance(0.5);
    EXPECT_FLOAT_EQ(game.townX(), -5000) << "walking is off";
    game.letGo(60);
    EventCenterManager::Instance().TriggerEvent(EventName::Move_Start);
    // Longer than the 0.1 s the stick needs to re-arm; a press made earlier might not be taken.
    game.advance(0.2);
    game.hold(60);
    game.advance(0.5);
    EXPECT_LT(game.townX(), -5000);
    game.letGo(60);
}

TEST(TownWalk, AllTownKeyGrowsOnlyByKeysItDoesNotAlreadyHold) {
    TownLevel game;
    eng::Prefs::deleteKey("allTownKey");
    // "quay" is left out although it was never added itself, because the stored text already
    // contains it within "quayPos". The second "quayPos" is left out as well, and the others keep
    // the order in which they came.
    for (const char* key : {"quayPos", "quay", "townPos", "quayPos"}) NewplayerContl::addKey(key);
    EXPECT_EQ(eng::Prefs::getString("allTownKey"), "quayPos,townPos");
}

// The town tutorial as a new player plays it: the aunt, Kohl and his question, the aunt's rod.
TEST(TownTutorial, MeetingTheAuntAndKohlAndTakingTheRodFinishesTheTutorial) {
    TownLevel game(false);
    auto& guide = GuideManager::Instance();
    std::vector<std::string> order;
    auto record = [&](EventName e, const char* name) {
        // The name is copied into the handler because the parameter ends with this call, while
        // order is taken by reference and lasts for the whole test.
        EventCenterManager::Instance().RegisterEvent(e, [&order, name] { order.push_back(name); });
    };
    // The handlers are registered before the street is entered, so no tutorial event can come
    // before them.
    record(EventName::Guide_GuideAunt, "aunt");
    record(EventName::Guide_GuideKohl_Talk, "kohlTalk");
    record(EventName::Guide_GuideKohl_Select, "kohlSelect");
    record(EventName::Guide_Aunt_GetFishingRod, "rod");
    record(EventName::Guide_Aunt_GetFishingRod_Talk, "finish");
    game.goToTown();

    game.hold(-60); // left, to the aunt at 4800
    // From 5010 to 4800 is 210 units, 1.4 s at walking speed.
    game.advance(1.5);
    game.letGo(-60);
    ASSERT_TRUE(game.find("Canvas_ui/Root/新手教程03_大妈(Clone)"));
    game.finishTalk();
    EXPECT_TRUE(guide.IsPassGuideAunt());

    game.hold(60); // right, to Kohl at 5250
    // About 450 units lie between the aunt and Kohl, three seconds of walking.
    game.advance(3.0);
    game.letGo(60);
    ASSERT_TRUE(game.find("Canvas_ui/Root/新手教程04_柯尔(Clone)")) << game.streetPos();
    game.finishTalk();
    game.advance(0.5);
    // Kohl's question waits for an answer; the select step counts as passed only after one has
    // been tapped and the talk that follows is done.
    game.tap("Canvas_ui/Root/selePanel(Clone)/info/1");
    game.advance(1.0);
    game.finishTalk();
    EXPECT_TRUE(guide.IsPassGuideKohlSelect());

    game.hold(-60); // back to the aunt for the rod
    game.advance(3.0);
    game.letGo(-60);
    ASSERT_TRUE(game.find("Canvas_ui/Root/新手教程05_大妈_钓鱼竿(Clone)"));
    game.finishTalk();
    game.advance(0.5);
    ASSERT_TRUE(game.find(kTalk)) << "her last talk follows the rod";
    game.finishTalk();
    EXPECT_FALSE(game.find(kTalk));
    EXPECT_FALSE(game.find("Canvas_ui/Root/新手教程05_大妈_钓鱼竿(Clone)")) << "gone once the walk resumes";
    EXPECT_EQ(order, (std::vector<std::string>{"aunt", "kohlTalk", "kohlSelect", "rod", "finish"}));
    EXPECT_TRUE(guide.IsPassGuideAuntGetFishingRodTalkFinish());
    EXPECT_TRUE(game.find("Canvas_ui/Root/uiPanel/itemRoot/root/Viewport/root/g1_diaoyugang")) << "the rod is in the bar";

    // Quitting now keeps the level: the rod and the street position are still there.
    const float stopped = game.townX();
    // The position is read before leaving, so the stored value is compared with where the player
    // really stood.
    game.reenter();
    game.advance(0.5);
    EXPECT_EQ(SQLManager::GetInstance().GetItemCount("g1_diaoyugang"), 1);
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("scene4TownPos"), stopped);
}

TEST(TownTutorial, ANewPlayerIsShownHowToWalkUntilTheWalkReachesTheAunt) {
    TownLevel game(false);
    const std::string hint = std::string(kStreet) + "walkHint/plate";
    auto hintShown = [&] {
        eng::GameObject* o = game.find(hint);
        return o && o->activeInHierarchy();
    };
    game.goToTown();
    ASSERT_TRUE(hintShown()) << "a new player is told to hold and drag";
    EXPECT_NE(game.get(hint + "/label").getComponent<eng::Text>()->getText(), "");

    game.hold(-60); // to the aunt
    game.advance(1.5);
    game.letGo(-60);
    game.finishTalk();
    ASSERT_TRUE(GuideManager::Instance().IsPassGuideAunt());
    game.advance(0.1);
    EXPECT_FALSE(hintShown()) << "gone once the first walk has met the aunt";

    // Not again on a later visit, nor after a restart.
    game.tapView("scene4/town/scene/btn_9");
    game.tapView("scene2/btn_11");
    ASSERT_EQ(game.top(), "scene4");
    EXPECT_FALSE(hintShown());
    GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish(); // quitting keeps the progress
    game.reenter();
    if (game.top() != "scene4") game.goToTown();
    EXPECT_FALSE(hintShown());
}

TEST(TownWalk, TheManorDoorLeadsBackToTheCorridor) {
    TownLevel game;
    game.goToTown();
    game.tapView("scene4/town/scene/btn_9");
    EXPECT_EQ(game.top(), "scene2");
}

TEST(TownWalk, TheCarterMovesHisCartOnceAndGoes) {
    TownLevel game;
    game.goToTown();
    game.hold(-60);
    // The cart is 397 units away, from -5000 to -4603, about 2.7 s of walking. The stop there
    // opens a talk, which must be gone before the carter can be tapped.
    game.advance(3.0);
    game.letGo(-60);
    game.finishTalk();
    game.tap(std::string(kStreet) + "town/scene/carter/click");
    game.advance(0.5);
    game.finishTalk();
    EXPECT_FALSE(game.get(std::string(kStreet) + "town/scene/carter").activeSelf()) << "nothing left to say";
}
