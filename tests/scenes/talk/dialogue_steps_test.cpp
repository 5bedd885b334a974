/*
 * Tests the scene components that open talks and questions, switch objects by saved steps or react
 * to being hidden. The tests build a level, find or add a component, tap or enable it, and then
 * read the panels, object states, Prefs and SQLManager records that result. Components made at run
 * time sit on an inactive object until their fields are filled, since enabling is what makes some
 * of them act. Simulated time is stepped before a typed line is read or its next button is tapped.
 */
#include <gtest/gtest.h>

#include "core/events/EventCenterManager.h"
#include "core/state/GameManager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "tests/scenes/items/item_level.h"
#include "scenes/talk/avatarTalk.h"
#include "scenes/rooms/s7_guizi5_returnTalk.h"
#include "scenes/talk/seleAction.h"
#include "scenes/talk/talkAction.h"
#include "scenes/steps/tiaojiansele.h"

namespace {

// Where the panels appear under the default root; a talk with its own root opens elsewhere and
// needs another path.
constexpr const char* kTalk = "Canvas_ui/Root/talkPanel(Clone)";
constexpr const char* kSele = "Canvas_ui/Root/selePanel(Clone)";

struct DialogueLevel : ItemLevel {
    std::string words(const std::string& path) { return get(path).getComponent<eng::Text>()->getText(); }
    std::string line() { return words(std::string(kTalk) + "/info/Text"); }
    // Plays the open talk to its end, as a player taps "next".
    void finishTalk() {
        for (int i = 0; i < 10 && find(kTalk); ++i) {
            advance(2.0);
            if (canTap(std::string(kTalk) + "/next")) tap(std::string(kTalk) + "/next");
        }
        advance(0.5);
        ASSERT_FALSE(find(kTalk));
    }
    // A component made at run time under `parent`, with a tappable child "click"; fields are set
    // before it is first enabled.
    template <class T>
    T& person(const std::string& name, eng::GameObject* parent) {
        auto* o = world().create(name, parent);
        // The caller must activate the object itself, after filling in the fields of the returned
        // component.
        o->setActive(false);
        auto* click = world().create("click", o);
        click->transform().setSize({120, 120});
        click->addComponent<eng::Image>();
        return *o->addComponent<T>();
    }
    eng::GameObject* hidden(const std::string& name, eng::GameObject* parent) {
        auto* o = world().create(name, parent);
        o->setActive(false);
        return o;
    }
};

} // namespace

TEST(DialogueSteps, CorridorButlerTalksAndTheNeighboursQuestionLeadsToItsFollowUp) {
    DialogueLevel game;
    game.tapView("scene1/btn_3");
    ASSERT_EQ(game.top(), "scene2");

    game.tapView("scene2/butler/click", 2.0);
    EXPECT_EQ(game.line(), "先生，您终于来了。");
    EXPECT_EQ(game.words(std::string(kTalk) + "/info/pbj"), "管家:");
    game.finishTalk();
    EXPECT_EQ(SQLManager::GetInstance().GetOverGuiZi(1, 2, 11), 1) << "the talk's end completes the butler";

    game.tapView("scene2/neighbour/click", 2.0);
    EXPECT_EQ(game.line(), "我那天晚上看到了一些东西……");
    EXPECT_FALSE(game.find(kSele));
    game.finishTalk();
    ASSERT_TRUE(game.find(kSele)) << "the talk's end asks the question";
    EXPECT_EQ(game.words(std::string(kSele) + "/info/1/Text"), "1: 那晚你看到了什么？");
    // Row 3 is found but inactive: an option the question does not use is hidden, not removed.
    EXPECT_FALSE(game.get(std::string(kSele) + "/info/3").activeSelf());
    game.tap(std::string(kSele) + "/info/1");
    game.advance(2.0);
    EXPECT_EQ(game.line(), "午夜时分，书房的灯还亮着。");
    // Option 1 shows its own clue and not the other, takes the question away and raises valueKey1
    // from its default 0 to 1.
    EXPECT_TRUE(game.shown("scene2/clueLight"));
    EXPECT_FALSE(game.shown("scene2/clueDebt"));
    EXPECT_FALSE(game.shown("scene2/neighbour/question"));
    EXPECT_EQ(eng::Prefs::getInt("valueKey1", 0), 1);
    game.finishTalk();
}

TEST(DialogueSteps, TheTalkGoesUnderItsRootAndItsEndCompletesOnlyWhenAllowed) {
    struct Case {
        std::string root;
        std::string panel;
        bool prerequisitesMet;
    };
    // An empty root puts the panel under the UI canvas, while a named root becomes its parent. The
    // third row repeats the default root with unmet prerequisites: the talk still opens and
    // closes, but `opened` stays hidden.
    for (const Case& c :
         {Case{"", kTalk, true}, Case{"Canvas_scene/PanelRoot", "Canvas_scene/PanelRoot/talkPanel(Clone)", true},
          Case{"", kTalk, false}}) {
        SCOPED_TRACE(c.root + (c.prerequisitesMet ? "" : " unmet"));
        DialogueLevel game;
        auto* room = game.find("Canvas_scene/PanelRoot/scene1");
        auto& talk = game.person<talkAction>("talker", room);
        talk.talkID = 3;
        talk.root = c.root;
        // isCheck turns the prerequisite test on. This test never saves step "1,15", so the check
        // fails when it is on; when it is off, the same list does not hold completion back.
        talk.isCheck = !c.prerequisitesMet;
        talk.checkStringList = {"1,15"};
        auto* opened = game.hidden("opened", room);
        talk.完成后要打开的物体列表 = {opened};
        talk.gameObject().setActive(true);
        game.tap("Canvas_scene/PanelRoot/scene1/talker/click");
        ASSERT_TRUE(game.find(c.panel));
        game.advance(2.0);
        game.tap(c.panel + "/next");
        game.advance(0.5);
        EXPECT_FALSE(game.find(c.panel));
        EXPECT_EQ(opened->activeSelf(), c.prerequisitesMet);
    }
}

TEST(DialogueSteps, StartTalkTalksOnEveryEnablingAndTheEventComesFirst) {
    DialogueLevel game;
    auto* room = game.find("Canvas_scene/PanelRoot/scene1");
    auto& talk = game.person<talkActionForEvent>("talker", room);
    talk.talkID = 3;
    talk.startTalk = true;
    talk.点击触发的事件 = EventName::Guide_TaskBoos_Close;
    std::vector<bool> panelThere;
    // The handler notes whether the panel exists at the moment the event is raised, so false means
    // the event came before the talk opened. The two entries expected at the end also show that it
    // is raised once for each enabling.
    EventCenterManager::Instance().RegisterEvent(EventName::Guide_TaskBoos_Close,
                                                 [&] { panelThere.push_back(game.find(kTalk) != nullptr); });
    talk.gameObject().setActive(true);
    EXPECT_TRUE(game.find(kTalk));
    game.finishTalk();
    talk.gameObject().setActive(false);
    talk.gameObject().setActive(true);
    EXPECT_TRUE(game.find(kTalk)) << "shown again, it talks again";
    EXPECT_EQ(panelThere, (std::vector<bool>{false, false}));
}

TEST(DialogueSteps, OldManPicksHisTalkByTheKeyedObjectsState) {
    DialogueLevel game;
    auto* room = game.find("Canvas_scene/PanelRoot/scene1");
    auto& man = game.person<talkActionGuaiLaoTou>("oldMan", room);
    man.talkIDOldColths = 2;
    man.talkIDNewColths = 3;
    // The key, level and scene together name one saved state, the same "coat", 1, 4 that
    // ChangeOPState writes further down.
    man.KeyIsNewCloths = "coat";
    man.LevelInGameNewCloths = 1;
    man.sceneInGameNewCloths = 4;
    man.gameObject().setActive(true);
    game.tap("Canvas_scene/PanelRoot/scene1/oldMan/click");
    game.advance(2.0);
    EXPECT_TRUE(man.isOpen);
    EXPECT_EQ(game.line(), "这把钥匙上刻着一个数字。") << "no saved state: the old clothes";
    game.finishTalk();
    // Saving false moves the choice from talk 2 to talk 3 and isOpen from true to false. With
    // nothing saved, the object counts as open.
    SQLManager::GetInstance().ChangeOPState("coat", 1, 4, false);
    game.tap("Canvas_scene/PanelRoot/scene1/oldMan/click");
    game.advance(2.0);
    EXPECT_FALSE(man.isOpen);
    EXPECT_EQ(game.line(), "你在找什么，侦探先生？");
}

TEST(DialogueSteps, ChoiceShowsTheChosenObjectAndRaisesItsValueKey) {
    struct Case {
        int option;
        bool prerequisitesMet;
    };
    // Option 3 with prerequisites met shows answers[2] and raises valueKey4, the key named by
    // seleC_int. Option 2 shows answers[1] and leaves that key at 0. Option 3 with prerequisites
    // unmet shows no answer, yet the key still rises to 1 and the follow-up talk still opens.
    for (Case c : {Case{3, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(std::to_string(c.option) + (c.prerequisitesMet ? "" : " unmet"));
        DialogueLevel game;
        auto* room = game.find("Canvas_scene/PanelRoot/scene1");
        auto* ask = game.hidden("ask", room);
        auto& sele = *ask->addComponent<seleAction>();
        sele.SeleID = 2;
        sele.seleNumb = 4;
        sele.seleC_int = 4;
        eng::GameObject* answers[] = {game.hidden("a", room), game.hidden("b", room), game.hidden("c", room),
                                      game.hidden("d", room)};
        sele.seleA = answers[0];
        sele.seleB = answers[1];
        sele.seleC = answers[2];
        sele.seleD = answers[3];
        sele.isCheck = !c.prerequisitesMet;
        sele.checkStringList = {"1,15"};
        ask->setActive(true);
        ASSERT_TRUE(game.find(kSele)) << "the question is asked either way";
        EXPECT_EQ(game.words(std::string(kSele) + "/info/4/Text"), "4: 是屋主自己");
        game.tap(std::string(kSele) + "/info/" + std::to_string(c.option));
        game.frames(1);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(answers[k - 1]->activeSelf(), k == c.option && c.prerequisitesMet) << k;
        EXPECT_EQ(eng::Prefs::getInt("valueKey4", 0), c.option == 3 ? 1 : 0);
        EXPECT_TRUE(game.find(kTalk)) << "its follow-up talk";
    }
}

TEST(DialogueSteps, ConditionSwitchShowsOneOfTwoBySavedStep) {
    // -1 means that no step is saved at all, which must give the same result as a saved 0: noTR is
    // shown. A saved 1 picks successTR.
    for (int state : {-1, 0, 1}) {
        SCOPED_TRACE(state);
        DialogueLevel game;
        if (state >= 0) SQLManager::GetInstance().SaveOverGuiZi(1, 3, 7, state);
        auto* room = game.find("Canvas_scene/PanelRoot/scene1");
        auto* yes = game.hidden("yes", room);
        auto* no = game.hidden("no", room);
        // The objects start as if the condition had failed, so the case with state 1 passes only
        // if the switch changes both of them.
        no->setActive(true);
        auto* sw = game.hidden("switch", room);
        auto& cond = *sw->addComponent<tiaojiansele>();
        cond.条件 = "1,3,7";
        cond.successTR = yes;
        cond.noTR = no;
        // No frame runs between this and the checks, so the switch has to act during its own
        // enabling. The saved step and both targets must therefore be in place first.
        sw->setActive(true);
        EXPECT_EQ(yes->activeSelf(), state > 0);
        EXPECT_EQ(no->activeSelf(), state <= 0);
    }
}

TEST(DialogueSteps, ReturnTalkShowsTheReturnHotspotOfRoomSevenWhenHidden) {
    DialogueLevel game;
    auto* panel = game.find("Canvas_scene/PanelRoot");
    auto* room7 = game.world().create("scene7", panel);
    auto* back = game.hidden("btn_10", room7);
    // The view's components are handed no pointer to room 7, so the room is registered by name
    // before the view is created.
    gameSceneManager::instance->registerGlobalOBJ("scene7", room7);
    auto* view = game.world().create("s7_guizi5", panel);
    view->addComponent<s7_guizi5_returnTalk>();
    view->addComponent<avatarTalk>();
    game.frames(1);
    EXPECT_FALSE(back->activeSelf());
    // Hiding the view is the trigger: the hotspot is still hidden after a frame with the view
    // open, and shown as soon as the view is turned off.
    view->setActive(false);
    EXPECT_TRUE(back->activeSelf());
}
