// What the sample level lays out must stay within a player's reach: no HUD button over a room's
// hotspot, no talk button over a view's back button, no two tappable nodes of a view or the HUD on
// top of each other, and every label inside its own box, in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/resources.h"
#include "engine/ui/pointer.h"
#include "scenes/rooms/gameSceneManager.h"
#include "tests/scenes/rooms/drawn_labels.h"
#include "tests/scenes/rooms/layout_checks.h"

using namespace layout;

TEST(SampleLayout, EveryHotspotOfTheRoomsTakesTapsOverItsWholeArea) {
    Level game;
    for (const std::string room : {"scene1", "scene2"}) {
        eng::GameObject* view = gameSceneManager::instance->showPanel(room, true, true);
        ASSERT_NE(view, nullptr);
        game.advance(0.5);
        for (int i = 0; i < view->childCount(); ++i) {
            eng::GameObject& spot = *view->child(i);
            if (spot.name().rfind("btn_", 0) != 0 || !spot.activeInHierarchy()) continue;
            const Rect r = worldBounds(spot);
            // A grid of points inset from the edges.
            for (float fx : {0.1f, 0.5f, 0.9f})
                for (float fy : {0.1f, 0.5f, 0.9f}) {
                    const eng::Vec2 at{r.left + (r.right - r.left) * fx, r.bottom + (r.top - r.bottom) * fy};
                    eng::GameObject* hit = game.pointer().raycast(at);
                    EXPECT_TRUE(within(hit, spot)) << room << "/" << spot.name() << " at (" << at.x << ", " << at.y
                                                   << ") is under " << (hit ? hit->path() : "nothing");
                }
        }
    }
}

TEST(SampleLayout, TheTalksContinueButtonLeavesTheViewsBackButtonFree) {
    Level game;
    eng::GameObject* talk = eng::Resources::instantiate("Prefabs/public/talkPanel", game.find("Canvas_ui/Root"));
    ASSERT_NE(talk, nullptr);
    const Rect next = worldBounds(game.get("Canvas_ui/Root/talkPanel(Clone)/next"));
    for (const std::string view : {"s1_guizi5", "s2_guizi1", "s2_guizi6"}) {
        eng::GameObject* shown = gameSceneManager::instance->showPanel(view, false, true);
        ASSERT_NE(shown, nullptr);
        eng::GameObject* back = shown->findChild("return");
        ASSERT_NE(back, nullptr) << view;
        EXPECT_FALSE(next.overlaps(worldBounds(*back))) << view;
    }
}

// The button bars slide away 1.5 seconds after the level opens; all the way a tap lands on the
// button drawn where it is, never on a bar's button passing over another.
TEST(SampleLayout, TheHudsButtonBarsCrossNoOtherButtonWhileTheySlideAway) {
    Level game;
    const eng::GameObject& hud = game.get("Canvas_ui");
    std::vector<std::string> overlaps;
    for (int step = 0; step < 40; ++step) {
        findOverlaps(tappablesOf(hud), nullptr, overlaps);
        game.advance(0.05);
    }
    EXPECT_TRUE(tappablesOf(game.get("Canvas_ui/Root/uiPanel/mask")).empty()) << "the bars are away";
    sortUnique(overlaps);
    for (const std::string& o : overlaps) ADD_FAILURE() << o;
}

// ---- the whole level, view by view -------------------------------------------------------------
//
// What is checked in each view: the view's own subtree over its whole extent (a street that scrolls
// included) and the level HUD (the Canvas_ui tree) where it is on screen, once with the HUD's button
// bars out, as the level opens, and once after they slid away; then the talk panel on its own. Each
// view is checked as it opens, before a player changes anything in it, with the HUD's counters at
// their widest; its labels are judged as drawn (drawn_labels.h). The talk and the popups over a room
// are checked in popup_layout_test.cpp; the states a player reaches by playing, in the case
// play-through.

namespace {
class SampleLevelLayout : public ::testing::TestWithParam<std::string> {};
} // namespace

TEST_P(SampleLevelLayout, NoTwoTappableNodesOverlapAndEveryLabelFitsItsBox) {
    Level game(GetParam());
    widestCounters();
    const eng::GameObject& hud = game.get("Canvas_ui");
    ASSERT_TRUE(game.find("Canvas_ui/Root/uiPanel/mask/root/shouqi")->activeInHierarchy());
    const std::vector<Tappable> barsOut = tappablesOf(hud);
    std::vector<std::string> labels;
#if GAME_WITH_SDL
    DrawnLabels drawn;
    drawn.check("the HUD as the level opens", labels, {&hud});
#endif
    game.advance(3); // the bars slide away
    const std::vector<Tappable> barsAway = tappablesOf(hud);
    ASSERT_FALSE(barsOut.empty());

    std::vector<std::string> overlaps;
    findOverlaps(barsOut, nullptr, overlaps);
    findOverlaps(barsAway, nullptr, overlaps);
    for (const std::string& name : levelViews()) {
        eng::GameObject* view = gameSceneManager::instance->showPanel(name, isRoom(name), true);
        ASSERT_NE(view, nullptr) << name;
        game.advance(0.5);
        ASSERT_TRUE(view->activeInHierarchy()) << name;
        const std::vector<Tappable> own = tappablesOf(*view, kEverywhere);
        findOverlaps(own, nullptr, overlaps);
        findOverlaps(own, &barsOut, overlaps);
        findOverlaps(own, &barsAway, overlaps);
        findHalfCovered(partsOf(*view), own, overlaps);
        if (eng::GameObject* opened = view->findChild("openGuiziRoot")) {
            // What the room shows of its opened cabinets, each with what still lies in it.
            for (int i = 0; i < opened->childCount(); ++i) {
                opened->child(i)->setActive(true);
                for (int k = 0; k < opened->child(i)->childCount(); ++k) opened->child(i)->child(k)->setActive(true);
            }
            game.advance(0.1);
            const std::vector<Tappable> withOpened = tappablesOf(*view, kEverywhere);
            findOverlaps(withOpened, nullptr, overlaps);
            findHalfCovered(partsOf(*view), withOpened, overlaps);
        }
#if GAME_WITH_SDL
        // The debug panels' test rooms are no part of what a player meets.
        if (name.rfind("debug_", 0) != 0) drawn.check(name, labels);
#endif
        // A close-up opens over the room and is closed again, so the screen holds one view at a time.
        if (!isRoom(name)) gameSceneManager::instance->lastPanel(false, true);
    }
    // The talk panel covers the view and the HUD with its own full-screen catcher: only its own
    // buttons and labels meet a player there.
    eng::GameObject* talk = eng::Resources::instantiate("Prefabs/public/talkPanel", game.find("Canvas_ui/Root"));
    ASSERT_NE(talk, nullptr);
    game.advance(0.5);
    findOverlaps(tappablesOf(*talk), nullptr, overlaps);
#if GAME_WITH_SDL
    drawn.check("the talk panel", labels, {talk});
#endif
    sortUnique(overlaps);
    for (const std::string& o : overlaps) ADD_FAILURE() << o;
    for (const std::string& l : labels) ADD_FAILURE() << l;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SampleLevelLayout, ::testing::Values("zh", "en"));
