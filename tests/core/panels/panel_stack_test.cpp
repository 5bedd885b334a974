/*
 * Exercises the stack of room views: opening pushes a view and covers the one below, and going
 * back pops it and shows the previous one again. A hidden view carries a time stamp, and a
 * periodic sweep uses its age to destroy it or, for listed names, to hand it to the resource pool.
 * Stack entries outlive their objects, so a view destroyed in the meantime is built again when it
 * is needed. Popups and the waiting spinner go through the same manager but stay off the stack.
 * The clock is fixed by hand, which makes the ages exact.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "core/state/GameManager.h"
#include "core/panels/PanelManager.h"
#include "core/panels/resoursesPool.h"
#include "engine/base/wall_clock.h"
#include "engine/storage/prefs.h"

namespace {
constexpr const char* kRooms = "game1/scene/";

// Entering the level already puts its room, scene1, on the stack. Loading scene1 again therefore
// pushes nothing, and the expected sizes below count that room.
struct Level : GameHarness {
    Level() {
        enterLevel(1);
        frames(2); // the pool's background loads arrive
    }
    PanelManager& pm() { return PanelManager::GetInstance(); }
    eng::GameObject* root() { return find("Canvas_scene/PanelRoot"); }
    // Runs the next sweep with the clock at `seconds` after the view's stamp.
    void sweepAt(const eng::GameObject& view, int seconds) {
        // Measuring from the view's own stamp makes its age exactly `seconds`, whatever the clock
        // showed when it was hidden.
        const int stamp = pm().stampOf(view);
        ASSERT_GE(stamp, 0) << "view not stamped";
        // Makes the sweep due on the next frame, so no test has to wait for its interval.
        pm().checkTime = 2.0f;
        eng::WallClock::setFixed(stamp + seconds);
        frames(1);
    }
};
} // namespace

TEST(PanelStack, PushCoverAndPop) {
    Level game;
    auto& pm = game.pm();
    eng::Ref<eng::GameObject> a(pm.Load(kRooms, "scene1", true, true));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "scene1");
    EXPECT_EQ(a->parent(), game.root());
    EXPECT_TRUE(a->activeInHierarchy());
    // A stamp of -1 means the view is in use and is not ageing.
    EXPECT_EQ(pm.stampOf(*a), -1);

    eng::Ref<eng::GameObject> b(pm.Load(kRooms, "scene2", true, true));
    EXPECT_EQ(a->parent(), &pm.gameObject()) << "the covered view is parked";
    EXPECT_FALSE(a->activeSelf());
    EXPECT_GE(pm.stampOf(*a), 0);
    // The saved name follows the top of the stack both ways: scene2 here, and scene1 again after
    // the pop.
    EXPECT_EQ(eng::Prefs::getString("curSceneTX_1"), "scene2");
    EXPECT_EQ(pm.panelList.size(), 2u);
    // Runs parallel to panelList, so index 1 is the view above the room. It is plain text and
    // survives when the object is destroyed.
    EXPECT_EQ(pm.panelListInfo[1], (std::array<std::string, 3>{kRooms, "scene2", "true"}));
    EXPECT_EQ(pm.findChild("scene1"), a.get()) << "parked views are still found";

    pm.Load(kRooms, "scene2", true, true);
    EXPECT_EQ(pm.panelList.size(), 2u) << "opening the top view again does not push it twice";
    EXPECT_TRUE(b->activeInHierarchy());

    // With the second argument false the view left behind is hidden and kept for reuse. With true,
    // as further down, it is destroyed.
    pm.lastPanel(false, false);
    EXPECT_EQ(pm.panelList.size(), 1u);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->parent(), game.root());
    EXPECT_EQ(pm.stampOf(*a), -1);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_GE(pm.stampOf(*b), 0) << "a popped view is stamped";
    EXPECT_EQ(eng::Prefs::getString("curSceneTX_1"), "scene1");

    EXPECT_EQ(pm.Load(kRooms, "scene2", true, true), b.get()) << "a cached view is reused";
    EXPECT_EQ(pm.stampOf(*b), -1);
    pm.lastPanel(false, true);
    // Destruction takes effect by the next frame, so the reference is read only after it.
    game.frames(1);
    EXPECT_FALSE(b) << "dele destroys the view that is left";
    pm.lastPanel(false, false);
    EXPECT_EQ(pm.panelList.size(), 1u) << "one view is never popped";
}

TEST(PanelStack, AViewOpenedWithoutHidingLeavesTheOneBelowShown) {
    Level game;
    auto& pm = game.pm();
    auto* a = pm.Load(kRooms, "scene1", true, true);
    // The second argument is false, so scene1 stays visible below and gets no stamp. The sweep
    // must not take a view the player still sees.
    pm.Load(kRooms, "scene2", false, true);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(pm.stampOf(*a), -1);
}

// The parameters are the age of the hidden view in seconds and whether the sweep must remove it.
class Sweep : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(Sweep, RemovesViewsHiddenForTwoHundredSeconds) {
    const auto [seconds, removed] = GetParam();
    Level game;
    auto& pm = game.pm();
    eng::Ref<eng::GameObject> a(pm.Load(kRooms, "scene1", true, true));
    pm.Load(kRooms, "scene2", true, true);
    game.sweepAt(*a, seconds);
    game.frames(1);
    EXPECT_EQ(!a, removed) << seconds << " s";
    // Removal clears the object, not its place in the stack, so the way back still knows where to
    // go.
    EXPECT_EQ(pm.panelList.size(), 2u) << "stack entries stay";
}

// The values sit around the limit: 199 s is kept, and exactly 200 s is already removed.
INSTANTIATE_TEST_SUITE_P(PanelStack, Sweep,
                         ::testing::Values(std::pair{199, false}, std::pair{200, true}, std::pair{201, true}),
                         [](const auto& info) { return "after" + std::to_string(info.param.first) + "s"; });

TEST(PanelStack, ADestroyedViewIsRebuiltFromItsTemplateOnTheWayBack) {
    Level game;
    auto& pm = game.pm();
    eng::Ref<eng::GameObject> a(pm.Load(kRooms, "scene1", true, true));
    pm.Load(kRooms, "scene2", true, true);
    game.sweepAt(*a, 200);
    game.frames(1);
    ASSERT_FALSE(a);
    // Entry 0 now refers to a destroyed object, so the pop has to build scene1 again and put it
    // back into that entry.
    pm.lastPanel(false, false);
    ASSERT_EQ(pm.panelList.size(), 1u);
    eng::GameObject* rebuilt = pm.panelList[0].get();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->name(), "scene1");
    EXPECT_EQ(rebuilt->parent(), game.root());
    EXPECT_TRUE(rebuilt->activeInHierarchy());
}

TEST(PanelStack, PooledViewsAreParkedInThePoolAndTakenBack) {
    Level game;
    auto& pm = game.pm();
    auto& pool = resoursesPool::GetInstance();
    // Only names in this list are kept by the pool. scene4 is one of them, which is why this test
    // uses it.
    ASSERT_EQ(pool.resourcesName, (std::vector<std::string>{"scene4", "s77_guizi1"}));
    eng::Ref<eng::GameObject> preloaded(pool.gameObject().findChild("scene4"));
    ASSERT_TRUE(preloaded) << "the pool preloads its copy";
    eng::Ref<eng::GameObject> a(pm.Load(kRooms, "scene4", true, true));
    EXPECT_EQ(a.get(), preloaded.get()) << "taken from the pool's preloaded copy, not built again";
    EXPECT_EQ(a->parent(), game.root());
    pm.Load(kRooms, "scene2", true, true);
    // Well past the 200 s limit. The sweep still acts on the view, but moves it to the pool
    // instead of destroying it.
    game.sweepAt(*a, 250);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parent(), &pool.gameObject());
    EXPECT_FALSE(a->activeSelf());
    pm.lastPanel(false, false);
    EXPECT_EQ(a->parent(), game.root());
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(pm.panelList.back().get(), a.get());
    // Three entries before the pop (scene1, scene4, scene2) leave two.
    EXPECT_EQ(pm.panelList.size(), 2u) << "the room entered first, then scene4";
}

TEST(PanelStack, PopupsLandUnderTheirParents) {
    Level game;
    auto& pm = game.pm();
    auto* ui = game.find("Canvas_ui/Root");
    auto* popup = pm.LoadOther("Prefabs/public/waiting", ui);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), ui);
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_EQ(pm.panelList.size(), 1u) << "popups are not on the stack; only the room entered is";
    // A missing template gives null and its path appears in the log. An empty path gives null as
    // well, and a room that fails to load must not leave an entry on the stack.
    EXPECT_EQ(pm.LoadOther("Prefabs/public/nothing", ui), nullptr);
    EXPECT_TRUE(game.log().contains("Prefabs/public/nothing"));
    EXPECT_EQ(pm.LoadOther("", ui), nullptr);
    EXPECT_EQ(pm.Load(kRooms, "noSuchRoom", true, true), nullptr);
    EXPECT_EQ(pm.panelList.size(), 1u);
}

TEST(PanelStack, WaitingSpinnerClosesAfterItsTimeOrOnAGoldChange) {
    Level game;
    auto& pm = game.pm();
    auto* ui = game.find("Canvas_ui/Root");
    pm.showWaiting(2, ui);
    eng::Ref<eng::GameObject> w(pm.waitingPanel);
    ASSERT_TRUE(w);
    game.advance(2.1);
    EXPECT_FALSE(w);
    // A time of 0 sets no limit, so only the gold change below can close this spinner.
    pm.showWaiting(0, ui);
    w = pm.waitingPanel;
    game.advance(5);
    EXPECT_TRUE(w);
    GameManager::GetInstance().AddGold(1);
    game.frames(1);
    EXPECT_FALSE(w);
}

TEST(PanelStack, AFreshSceneStartsAFreshStack) {
    Level game;
    game.pm().Load(kRooms, "scene2", true, true);
    game.pm().Load(kRooms, "scene4", true, true);
    // The entered room plus the two opened here. Entering the level again must not carry these
    // entries over.
    EXPECT_EQ(game.pm().panelList.size(), 3u);
    eng::Prefs::setString("curSceneTX_1", "scene1"); // resume in the room itself
    game.enterLevel(1);
    ASSERT_EQ(game.pm().panelList.size(), 1u) << "only the room the level resumes in";
    EXPECT_EQ(game.pm().panelList[0]->name(), "scene4") << "the town street, the last room shown";
}

TEST(PanelStack, ACloseUpContainerDecidesWhetherItsCoveredViewIsStamped) {
    struct Case {
        const char* covered; // opened second, then covered by scene2
        bool isAotoDestory;  // the flag of the covering call
        bool stamped;
    };
    const Case cases[] = {
        {"s2_guizi1", true, false}, // container that keeps its view: never stamped on covering
        {"s1_guizi1", false, true}, // container that allows removal: stamped whatever the call says
        {"scene2", false, false},   // no container: the call decides
        {"scene2", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.covered) + (c.isAotoDestory ? " auto" : " keep"));
        Level game;
        auto& pm = game.pm();
        eng::Ref<eng::GameObject> covered(pm.Load(kRooms, c.covered, true, true));
        ASSERT_TRUE(covered);
        // A view that is already on top is not pushed again, so scene2 needs another view to cover
        // it.
        pm.Load(kRooms, c.covered == std::string("scene2") ? "scene4" : "scene2", true, c.isAotoDestory);
        EXPECT_FALSE(covered->activeSelf());
        EXPECT_EQ(pm.stampOf(*covered) >= 0, c.stamped);
        // The stack holds the room, the covered view and its cover. The first pop shows the
        // covered view again, and the second one leaves it.
        pm.lastPanel(false, false);
        pm.lastPanel(false, false);
        EXPECT_FALSE(covered->activeSelf());
        // This holds for s2_guizi1 too: its container prevents the stamp on covering, not the one
        // on popping.
        EXPECT_GE(pm.stampOf(*covered), 0) << "a view popped without dele is always stamped";
    }
}

TEST(PanelStack, AViewDestroyedOnTheWayBackIsBuiltAgainOnItsNextOpening) {
    Level game;
    auto& pm = game.pm();
    eng::Ref<eng::GameObject> b(pm.Load(kRooms, "scene2", true, true));
    pm.lastPanel(false, true);
    game.frames(1);
    ASSERT_FALSE(b);
    // The manager may still know the name from before. It must notice that the object is gone and
    // build a new one instead of returning null.
    eng::GameObject* again = pm.Load(kRooms, "scene2", true, true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), "scene2");
    EXPECT_EQ(again->parent(), game.root());
    EXPECT_TRUE(again->activeInHierarchy());
    // The lookup by name must lead to the new object, or later openings would build further
    // copies.
    EXPECT_EQ(pm.allPanelDic["scene2"].get(), again);
}

TEST(PanelStack, AtResumeSceneThirtyTwoThePoolStillKeepsItsViews) {
    GameHarness game;
    // These tests use the plain harness because the saved scene must be set before the level is
    // entered, and Level enters it in its constructor. Scene 32 is the last one with which the
    // pool still fills its list.
    eng::Prefs::setInt("curScene_1", 32);
    eng::Prefs::setString("curSceneTX_1", "scene1");
    game.enterLevel(1);
    game.frames(2);
    auto& pool = resoursesPool::GetInstance();
    EXPECT_EQ(pool.resourcesName, (std::vector<std::string>{"scene4", "s77_guizi1"}));
    eng::Ref<eng::GameObject> preloaded(pool.gameObject().findChild("scene4"));
    ASSERT_TRUE(preloaded);
    EXPECT_EQ(pool.loadPool("scene4"), preloaded.get());
}

TEST(PanelStack, BeyondResumeSceneThirtyTwoThePoolKeepsNothing) {
    GameHarness game;
    eng::Prefs::setInt("curScene_1", 33);
    eng::Prefs::setString("curSceneTX_1", "scene1");
    game.enterLevel(1);
    game.frames(2);
    auto& pool = resoursesPool::GetInstance();
    EXPECT_TRUE(pool.resourcesName.empty());
    EXPECT_EQ(pool.loadPool("scene4"), nullptr);
    auto& pm = PanelManager::GetInstance();
    eng::Ref<eng::GameObject> a(pm.Load(kRooms, "scene4", true, true));
    ASSERT_TRUE(a);
    // The pool refuses the view, so the sweep falls back to destroying it.
    EXPECT_FALSE(pool.addToPool(a.get()));
    pm.Load(kRooms, "scene2", true, true);
    pm.checkTime = 2.0f;
    // The same steps as sweepAt, with the age set to the 200 s at which a view is removed.
    eng::WallClock::setFixed(pm.stampOf(*a) + 200);
    game.frames(2);
    EXPECT_FALSE(a) << "a listed name is destroyed like any other view";
}
