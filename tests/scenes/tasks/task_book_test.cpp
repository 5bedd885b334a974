#include <gtest/gtest.h>

#include "core/events/EventCenterManager.h"
#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "core/tutorial/GuideManager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzles/fishing/fishing.h"
#include "scenes/rooms/gameSceneManager.h"
#include "scenes/tasks/open_taskPanel.h"
#include "scenes/tasks/taskKeys.h"
#include "scenes/tasks/taskManager.h"
#include "scenes/tasks/taskPanel.h"
#include "scenes/tasks/updataSJ.h"
#include "tests/support/game_harness.h"

namespace {
constexpr const char* kHud = "Canvas_ui/Root/uiPanel/";
constexpr const char* kBook = "Canvas_ui/Root/uiPanel/taskPanel(Clone)";
constexpr const char* kNotice = "Canvas_ui/Root/UpdataSJ(Clone)";
constexpr const char* kViews = "Canvas_scene/PanelRoot/";

struct Tasks : GameHarness {
    Tasks() {
        GuideManager::Instance().PassGuideAuntGetFishingRodTalkFinish();
        enterLevel(1);
    }
    bool shown(const std::string& path) {
        auto* o = find(path);
        return o && o->activeInHierarchy();
    }
    // Takes a path relative to the scene's panel root and allows 0.7 seconds for the change of
    // view.
    void tapView(const std::string& path) {
        tap(kViews + path);
        advance(0.7);
    }
    // The empty default makes a task never begun distinct from any saved state.
    std::string state(const std::string& key) { return eng::Prefs::getString(key, ""); }
    std::string top() { return topView(); }
    void openBook() {
        tap(std::string(kHud) + "btn_task");
        advance(0.5);
    }
    std::string book(const std::string& path) { return std::string(kBook) + "/root/" + path; }
    std::string text(const std::string& path) { return get(path).getComponent<eng::Text>()->getText(); }
    // A task step placed in the room, as scene data would place it.
    updataSJ& placeStep(const std::string& task, int taskState) {
        // The object is active from the start, but the step does not act until frames run. That
        // leaves the caller time to add listeners to the returned step.
        eng::GameObject* o = world().create("step", find("Canvas_scene/PanelRoot"));
        auto* step = o->addComponent<updataSJ>();
        step->taskName = task;
        step->taskState = taskState;
        return *step;
    }
};
} // namespace

TEST(TaskBook, PercentIsWholeNumbersOfDoneOverTotal) {
    struct Case {
        int done, total, percent;
    };
    // Fractions are cut off, not rounded: 2 of 3 is 66.7 and gives 66, and 161 of 162 is 99.4 and
    // gives 99, so 100 appears only when everything is done. A total of 0 gives 0 instead of a
    // division by zero.
    for (const Case c : {Case{0, 0, 0}, Case{0, 3, 0}, Case{1, 3, 33}, Case{2, 3, 66}, Case{3, 3, 100}, Case{3, 7, 42},
                         Case{1, 162, 0}, Case{161, 162, 99}})
        EXPECT_EQ(taskPanel::percent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST(TaskBook, ATaskAdvancesWithItsNoticeAndTheBookShowsItsStamps) {
    Tasks game;
    game.tapView("scene1/btn_1"); // the bookcase: the study's task begins
    EXPECT_EQ(game.state("g1_task_study"), "1");
    EXPECT_TRUE(game.find(kNotice));
    EXPECT_TRUE(game.shown(std::string(kHud) + "btn_task/2")) << "the updated mark";
    EXPECT_FALSE(game.shown(std::string(kHud) + "btn_task/1"));
    // The notice stays for three seconds and then removes itself.
    game.advance(3);
    EXPECT_FALSE(game.find(kNotice));
    game.tapView("s1_guizi1/box/btn");
    EXPECT_EQ(game.state("g1_task_study"), "1") << "the box is not the whole study";
    game.tapView("s1_guizi1/return");

    // The desk lamp ends the study's search and points to the harbour.
    game.tapView("scene1/btn_8");
    game.tapView("s1_guizi8/lamp/click");
    game.talkThrough();
    // One look at the lamp moves two tasks: the study's from "1" to "2", and the harbour's from
    // nothing to "1".
    EXPECT_EQ(game.state("g1_task_study"), "2");
    EXPECT_EQ(game.state("g1_task_harbour"), "1");
    EXPECT_TRUE(game.find(kNotice));
    game.advance(3);
    // Keys are joined by commas in the order in which the tasks were met. The accusation has not
    // begun, so its key is not in the list.
    EXPECT_EQ(eng::Prefs::getString("taskManagerText"), "g1_task_study,g1_task_harbour");

    game.openBook();
    EXPECT_TRUE(PanelManager::isUiShow);
    EXPECT_TRUE(game.shown(std::string(kHud) + "btn_task/1")) << "opening the book clears the mark";
    EXPECT_FALSE(game.shown(std::string(kHud) + "btn_task/2"));
    EXPECT_TRUE(game.shown(game.book("page1/task1/stamp/end")));
    EXPECT_FALSE(game.shown(game.book("page1/task1/stamp/ing")));
    EXPECT_TRUE(game.shown(game.book("page1/ok/tick1")));
    EXPECT_EQ(game.text(game.book("page1/task1/text/1")), otherInfo::getInfo(10700));
    EXPECT_EQ(game.text(game.book("page1/task1/text/2")), otherInfo::getInfo(10701));
    EXPECT_TRUE(game.shown(game.book("page1/task2/stamp/ing")));
    EXPECT_FALSE(game.shown(game.book("page1/ok/tick2")));
    EXPECT_EQ(game.text(game.book("page1/task2/text/1")), otherInfo::getInfo(10702));
    EXPECT_EQ(game.text(game.book("page1/task3/text/1")), "") << "a task not met yet is not shown";
    EXPECT_FALSE(game.shown(game.book("page1/task3/stamp/ing")));
    // One finished task out of the three on the page; the one under way adds nothing.
    EXPECT_EQ(game.text(game.book("progress/value")), "33%");

    // Looking at the lamp again, or after a restart, changes nothing.
    game.tap(game.book("close"));
    game.advance(0.5);
    EXPECT_FALSE(game.find(kBook));
    EXPECT_FALSE(PanelManager::isUiShow);
    game.tapView("s1_guizi8/lamp/click");
    game.talkThrough();
    // Both states already stand where the lamp would put them, so nothing is raised and no notice
    // appears.
    EXPECT_FALSE(game.find(kNotice));
    // From here on the book can draw only on what was saved, so the stamps and the percentage must
    // come back from Prefs.
    game.restartGame();
    game.enterLevel(1);
    game.openBook();
    EXPECT_TRUE(game.shown(game.book("page1/task2/stamp/ing")));
    EXPECT_TRUE(game.shown(game.book("page1/task1/stamp/end")));
    EXPECT_EQ(game.text(game.book("progress/value")), "33%");
}

// At the quay every catch that flies into the bucket looks at the harbour's three clues: the last of
// them ends the harbour's task and marks its walkthrough page, a fish before it does neither.
TEST(TaskBook, TheHarbourTaskEndsWithTheThirdClueFromTheWater) {
    Tasks game;
    // Puts the harbour's task under way with two of its three clues found, so the badge alone is
    // missing.
    eng::Prefs::setString("g1_task_harbour", "1");
    eng::Prefs::setInt("p6_1_一具尸体", 1);
    eng::Prefs::setInt("p6_2_绳子", 1);
    gameSceneManager::instance->getItem(nullptr, fishing::kRod, false, 1); // the rod from Mrs. Bonnie
    game.advance(1.0);
    game.tapView("scene1/btn_3");
    game.tapView("scene2/btn_11");
    game.tapView("scene4/town/scene/btn_7");
    ASSERT_EQ(game.top(), "scene30");
    game.walk(60, 0.5);
    const std::string hook = std::string(kViews) + "scene30/dredgeUI/btn_drag/click";
    const std::string box = "Canvas_ui/Root/messageFashBox(Clone)";
    int casts = 0;
    // The test does not know which cast will bring up the badge, so it keeps fishing until the
    // clue is saved, for at most 40 casts.
    for (; casts < 40 && eng::Prefs::getInt("p6_3_工牌", 0) == 0; ++casts) {
        // Checked before each cast, so a catch other than the badge must have left both the task
        // and its walkthrough page as they were.
        EXPECT_EQ(game.state("g1_task_harbour"), "1");
        EXPECT_EQ(eng::Prefs::getInt("PageOpOver1_11", 0), 0);
        // Waits up to 20 x 0.25 = 5 seconds for the hook to be ready again.
        for (int i = 0; i < 20 && !game.canTap(hook); ++i) game.advance(0.25);
        game.tap(hook);
        game.advance(0.6);
        ASSERT_TRUE(game.find(box));
        // The box offers "get" for some catches and only "close" for others, so the test taps
        // whichever button is there.
        game.tap(box + (game.canTap(box + "/root/get") ? "/root/get" : "/root/close"));
        game.advance(1.5); // the box closes and the catch flies into the bucket
    }
    ASSERT_EQ(eng::Prefs::getInt("p6_3_工牌", 0), 1) << "no badge in " << casts << " casts";
    EXPECT_EQ(game.state("g1_task_harbour"), "2");
    EXPECT_EQ(eng::Prefs::getInt("PageOpOver1_11", 0), 1);
}

// Naming the culprit begins at the case board once it shows page 6 complete, and not before.
TEST(TaskBook, TheCaseBoardStartsTheAccusationOncePageSixIsComplete) {
    Tasks game;
    // Three of page 6's four clues. The fourth, p6_4_血液, is held back to show that an incomplete
    // page starts nothing.
    for (const char* key : {"p6_1_一具尸体", "p6_2_绳子", "p6_3_工牌"}) eng::Prefs::setInt(key, 1);
    game.tapView("scene1/btn_3");
    game.tapView("scene2/btn_7");
    EXPECT_EQ(game.state("g1_task_case"), "") << "the blood on the slide is still missing";
    EXPECT_EQ(eng::Prefs::getInt("PageOpOver1_12", 0), 0);
    game.tapView("s2_guizi7/return");
    eng::Prefs::setInt("p6_4_血液", 1);
    // The board is left and opened again because it looks at the clues on opening; saving the last
    // one does not start the task by itself.
    game.tapView("scene2/btn_7");
    EXPECT_EQ(game.state("g1_task_case"), "1");
    EXPECT_EQ(eng::Prefs::getInt("PageOpOver1_12", 0), 1);
    EXPECT_TRUE(game.find(kNotice));
}

TEST(TaskBook, StatesOnlyRiseAndABrokenStateCountsAsNone) {
    Tasks game;
    eng::Prefs::setString("g1_task_case", "2");
    int completed = 0;
    // Asks for state 1 on a task already at 2. The listener is added before any frame runs, so it
    // would catch a completion.
    auto& lower = game.placeStep("g1_task_case", 1);
    lower.OverEvent.add([&] { ++completed; });
    game.frames(2);
    EXPECT_EQ(game.state("g1_task_case"), "2");
    EXPECT_FALSE(game.find(kNotice));
    EXPECT_EQ(completed, 0) << "nothing raised: not completed either";

    // Text that is not a number ranks below "1", so the step can still raise the task and show its
    // notice.
    eng::Prefs::setString("g1_task_study", "garbage");
    game.placeStep("g1_task_study", 1);
    game.frames(2);
    EXPECT_EQ(game.state("g1_task_study"), "1");
    EXPECT_TRUE(game.find(kNotice));
}

TEST(TaskBook, TheRegistryIsATextSearch) {
    Tasks game;
    taskKeys::registerKey("task_long");
    // The search finds "task_lo" inside the stored "task_long" and takes it for known, so a key
    // that is part of an earlier one never gets an entry of its own.
    taskKeys::registerKey("task_lo"); // part of an earlier key: not added
    taskKeys::registerKey("other");
    taskKeys::registerKey("other");
    EXPECT_EQ(eng::Prefs::getString("taskManagerText"), "task_long,other");

    eng::GameObject* page = game.world().create("page", game.find("Canvas_ui/Root"));
    auto* m = page->addComponent<taskManager>();
    m->saveKey = {"other", "third", "fourth"};
    // Adds the page's keys in their order and passes over "other", which is already stored.
    m->regestKey();
    EXPECT_EQ(eng::Prefs::getString("taskManagerText"), "task_long,other,third,fourth");
}

TEST(TaskBook, APageWithMoreTasksThanTicksShowsWhatItCan) {
    Tasks game;
    game.allowContentWarnings(); // no ticks on purpose
    eng::GameObject* page = game.world().create("page", game.find("Canvas_ui/Root"));
    eng::GameObject* stamp = game.world().create("stamp", page);
    game.world().create("end", stamp)->setActive(false);
    game.world().create("ok", page); // no ticks at all
    auto* m = page->addComponent<taskManager>();
    m->saveKey = {"a", "b", "c"};
    m->imagerRoot = {stamp};
    m->tatils = {10700};
    for (const char* k : {"a", "b", "c"}) eng::Prefs::setString(k, "2");
    game.frames(2);
    EXPECT_TRUE(stamp->findChild("end")->activeSelf());
    EXPECT_EQ(game.contentWarnings(),
              (std::vector<std::string>{
                  "scenes/gameScene.json: node \"Canvas_ui/Root/page\": taskManager: no done tick for task 1 (a)",
                  "scenes/gameScene.json: node \"Canvas_ui/Root/page\": taskManager: no done tick for task 2 (b)",
                  "scenes/gameScene.json: node \"Canvas_ui/Root/page\": taskManager: no done tick for task 3 (c)",
              }));
}

TEST(TaskBook, TheTutorialOverlayReturnsUntilItIsLeft) {
    Tasks game;
    int closes = 0;
    // Counts how often the overlay reports that it was left. Closing the book with its own button
    // must not raise this event, which is why one is expected at the end.
    EventCenterManager::Instance().RegisterEvent(EventName::Guide_TaskBoos_Close, [&] { ++closes; });
    game.openBook();
    EXPECT_TRUE(game.shown(game.book("guide/step1")));
    game.tap(game.book("close"));
    game.advance(0.5);
    game.openBook();
    ASSERT_TRUE(game.shown(game.book("guide/step1"))) << "closing the book does not dismiss it";
    game.tap(game.book("guide/step1/ok"));
    EXPECT_FALSE(game.shown(game.book("guide/step1")));
    EXPECT_TRUE(game.shown(game.book("guide/step2")));
    game.tap(game.book("guide/step2/ok"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(eng::Prefs::getInt("taskPanel_FirstIn"), 0);
    game.advance(0.5);
    // The last "ok" closes the whole book as well as the overlay.
    EXPECT_FALSE(game.find(kBook));
    game.openBook();
    EXPECT_FALSE(game.shown(game.book("guide")));
}

TEST(TaskBook, TheNoticeSurvivesASceneChangeAndTheFifthUpdateAsksForAnAd) {
    Tasks game;
    GameManager::GetInstance().showUpdataSJ();
    game.enterLevel(1); // the notice goes with the scene before its three seconds
    // Runs past the three seconds, so a timer left over from the lost notice would have had its
    // chance to act.
    game.advance(4);
    EXPECT_FALSE(game.find(kNotice));

    for (int update = 1; update <= 5; ++update) {
        // Cleared on each pass, so the ad line found below belongs to this update alone.
        game.log().clear();
        GameManager::GetInstance().showUpdataSJ();
        game.advance(3.1);
        EXPECT_FALSE(game.find(kNotice));
        // The ad comes with the fifth notice of this loop. The one lost in the scene change does
        // not count, or the ad would have come on the fourth.
        EXPECT_EQ(game.log().contains("Developer ShowFullscreenVideo"), update == 5) << update;
    }
}

TEST(TaskBook, WithoutAPacingComponentTheNoticeSaysSoAndGoesAnyway) {
    Tasks game;
    // Removes the component that decides when an ad is due. The notice must log an error and still
    // go away on time.
    game.world().destroy(game.find(std::string(kHud) + "showAdManager"));
    game.frames(1);
    GameManager::GetInstance().showUpdataSJ();
    game.advance(3.1);
    EXPECT_FALSE(game.find(kNotice));
    EXPECT_TRUE(game.log().contains("ERR"));
}

TEST(TaskBook, TheOpeningObjectOpensTheBookOnceItsPrerequisitesHold) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        Tasks game;
        eng::GameObject* o = game.world().create("openBook", game.find("Canvas_scene/PanelRoot"));
        o->transform().setSize({100, 100});
        eng::GameObject* click = game.world().create("click", o);
        click->transform().setSize({100, 100});
        click->addComponent<eng::Image>();
        eng::GameObject* note = game.world().create("nothing", o);
        note->setActive(false);
        auto* opener = o->addComponent<open_taskPanel>();
        opener->heidByClickBtn = true;
        opener->noNothingToPutOBJ = note;
        // "1,1,3" is undone in a new game, so together with isCheck it makes the opener refuse.
        if (!ready) opener->checkStringList = {"1,1,3"}; // the box of the study, not done
        opener->isCheck = !ready;
        int completed = 0;
        opener->OverEvent.add([&] { ++completed; });
        game.frames(2);
        game.tap("Canvas_scene/PanelRoot/openBook/click");
        EXPECT_EQ(game.find(kBook) != nullptr, ready);
        EXPECT_EQ(completed, ready ? 1 : 0);
        // The two flags move in opposite ways: success hides the clickable child and leaves the
        // note hidden, while a refusal keeps the child for another try and shows the note.
        EXPECT_EQ(click->activeSelf(), !ready);
        EXPECT_EQ(note->activeSelf(), !ready);
    }
}

// A step rebuilt with its view after a restart, its task already at the step's state, stays quiet:
// no notice, no updated mark and no completion.
TEST(TaskBook, AStepAtItsStoredStateStaysQuietWhenItsViewIsRebuiltAfterARestart) {
    Tasks game;
    game.tapView("scene1/btn_1"); // the bookcase begins the study's task
    ASSERT_EQ(game.state("g1_task_study"), "1");
    game.advance(3.5);
    ASSERT_FALSE(game.find(kNotice));
    eng::Prefs::setString("g1_task_case", "2");

    game.restartGame();
    game.enterLevel(1);
    if (game.top() != "s1_guizi1") game.tapView("scene1/btn_1");
    ASSERT_EQ(game.top(), "s1_guizi1");
    game.frames(2);
    EXPECT_FALSE(game.find(kNotice));
    EXPECT_FALSE(game.shown(std::string(kHud) + "btn_task/2")) << "no updated mark";

    struct Case {
        const char* task;
        int taskState;
    };
    for (const Case c : {Case{"g1_task_study", 1}, Case{"g1_task_case", 2}}) {
        SCOPED_TRACE(c.task);
        const std::string before = game.state(c.task);
        int completed = 0;
        game.placeStep(c.task, c.taskState).OverEvent.add([&] { ++completed; });
        game.frames(2);
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(game.find(kNotice));
        EXPECT_EQ(game.state(c.task), before);
    }
}
