/*
 * Plays hand-built puzzles whose prerequisite step is still open and expects the completion event
 * to run exactly once. A builder fills an inactive holder and returns its puzzle; the test then
 * adds the gate and a completion counter, activates the holder and plays it by taps or elapsed
 * time. The order matters, since gate and counter have to be in place before the puzzle goes live.
 * Builder and player of a case sit side by side because they must agree on node names and timings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "puzzles/actions/event_sui.h"
#include "puzzles/actions/g1_doudong1.h"
#include "puzzles/actions/g1_game_daoba.h"
#include "puzzles/actions/g1_jietuo.h"
#include "puzzles/rotation/g1_s1_zhuananniu.h"
#include "puzzles/sliders/pic_R_L_move.h"
#include "tests/scenes/items/item_level.h"

namespace {

constexpr const char* kTop = "Canvas_ui/Root/";

// Puzzles laid out by hand over the level, as the scene data lays them out in a close-up.
struct Ungated : ItemLevel {
    // Passing false for hits makes a part purely visual, so it cannot catch a tap meant for
    // something else.
    eng::GameObject* part(const std::string& name, eng::GameObject* under, float x = 0, float y = 0, bool hits = true) {
        auto* o = world().create(name, under);
        o->transform().setSize({90, 90});
        o->transform().setLocalPosition({x, y, 0});
        o->addComponent<eng::Image>()->raycastTarget = hits;
        return o;
    }
    // An inactive holder on top of everything; the puzzle goes on it, then it is activated.
    eng::GameObject* holder() {
        auto* o = world().create("puzzle", find("Canvas_ui/Root"));
        o->transform().setSize({1000, 600});
        o->setActive(false);
        return o;
    }
    // Paths start below Canvas_ui/Root, as in "puzzle/1". The settle time runs after the tap; pass
    // 0 when the caller times the next wait itself.
    void tapPart(const std::string& path, double settle = 0.35) {
        tap(kTop + path);
        advance(settle);
    }
};

// build gets the holder while it is inactive and returns the puzzle as a baseGuizi, which is what
// the test needs to attach the gate and the counter. play runs after activation.
struct Case {
    const char* name;
    std::function<baseGuizi*(Ungated&, eng::GameObject*)> build;
    std::function<void(Ungated&)> play;
};

} // namespace

// These puzzles and steps complete without testing their prerequisites: with a prerequisite step
// that is not done, playing them through still runs their completion.
TEST(UngatedPuzzles, EachCompletesThoughItsPrerequisitesAreNotDone) {
    const Case cases[] = {
        {"the lamp knob",
         [](Ungated& g, eng::GameObject* o) -> baseGuizi* {
             g.part("1", o, 0, 150);
             auto* lamps = g.world().create("lightRoot", o);
             for (int i = 0; i < 7; ++i) g.part(std::to_string(i), lamps, -300.f + 100 * i, -100, false);
             return o->addComponent<g1_s1_zhuananniu>();
         },
         [](Ungated& g) {
             // Completion has to come somewhere within these nine taps, and a second one would
             // break the final count of 1.
             for (int i = 0; i < 9; ++i) g.tapPart("puzzle/1", 0.25);
         }},
        {"the slider pop-up",
         [](Ungated& g, eng::GameObject* o) -> baseGuizi* {
             o->addComponent<eng::Image>();
             g.part("Image", o, 0, 200);
             auto* op = g.world().create("op", o);
             for (int k = 1; k <= 5; ++k) g.part(std::to_string(k), op, 0, 100.f - 70 * k);
             auto* p = o->addComponent<pic_R_L_move>();
             // Five handles are laid out, but just the first gets an answer, and a single tap on
             // op/1 is expected to finish the puzzle.
             p->btnCount = 1;
             p->levelCount = 4;
             p->ans[1] = 1;
             // Filled from index 1: the positions come out at -150, 0, 150 and 300.
             for (int k = 1; k <= 4; ++k) p->targetPos[k] = -300.f + 150.f * k;
             return p;
         },
         [](Ungated& g) {
             g.advance(0.4); // popped in
             g.tapPart("puzzle/op/1");
         }},
        {"the wriggle",
         [](Ungated&, eng::GameObject* o) -> baseGuizi* {
             // The player taps the holder itself here, so the holder carries the picture.
             o->addComponent<eng::Image>();
             return o->addComponent<g1_jietuo>();
         },
         [](Ungated& g) {
             // The wait is a little longer than a wriggle, so the next tap falls after the last
             // one has ended.
             for (int i = 0; i < 3; ++i) g.tapPart("puzzle", g1_jietuo::kWriggleTime + 0.1);
         }},
        {"the quick targets",
         [](Ungated& g, eng::GameObject* o) -> baseGuizi* {
             auto* p = o->addComponent<g1_game_daoba>();
             for (int i = 0; i < 2; ++i) {
                 auto* t = g.part("t" + std::to_string(i), o, -150.f + 300 * i);
                 t->setActive(false);
                 // The order in btns is the order in which the player taps: t0 on the left, then
                 // t1 on the right.
                 p->btns.emplace_back(t);
             }
             return p;
         },
         [](Ungated& g) {
             for (int i = 0; i < 2; ++i) {
                 g.advance(0.3); // grown enough to be hit
                 // No settling here: the 0.3 s of the next round counts straight from this tap.
                 g.tapPart("puzzle/t" + std::to_string(i), 0);
             }
         }},
        {"the shake",
         [](Ungated& g, eng::GameObject* o) -> baseGuizi* {
             auto* p = o->addComponent<g1_doudong1>();
             p->tr = g.part("box", o);
             // This case is won by waiting: 0.1 s passes before the "not before it is played"
             // check and 1.3 s after it, which together outlast this time of 1.
             p->time = 1;
             return p;
         },
         [](Ungated& g) { g.advance(1.3); }},
        {"the assembled pieces",
         [](Ungated& g, eng::GameObject* o) -> baseGuizi* {
             g.part("return11", o, 400, 250);
             g.part("key", o, 0, -200, false);
             auto* root = g.world().create("root", o);
             // Starts hidden and bears the same name as the item chosen later, which begins with
             // ContainsName.
             g.part("g1_piece1", root, 0, 0, false)->setActive(false);
             auto* p = o->addComponent<event_sui>();
             p->ContainsName = "g1_piece";
             p->GetItemName = "g1_mended";
             p->useItemCount = 1;
             return p;
         },
         [](Ungated& g) {
             g.select("g1_piece1"); // the piece chosen in the bar, and the view told so
             g.get(std::string(kTop) + "puzzle").sendMessage("show");
             g.advance(0.3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh level per case, so no progress or selection carries over from the one before.
        Ungated game;
        eng::GameObject* o = game.holder();
        baseGuizi* puzzle = c.build(game, o);
        puzzle->isCheck = true;
        puzzle->checkStringList = {"1,6,99"}; // a step of the puzzle room nobody does
        int completed = 0;
        puzzle->OverEvent.add([&completed] { ++completed; });
        // Proves the gate really is closed; with an open gate the completion below would show
        // nothing.
        ASSERT_FALSE(puzzle->GetCanOp());
        o->setActive(true);
        game.advance(0.1);
        EXPECT_EQ(completed, 0) << "not before it is played";
        c.play(game);
        EXPECT_EQ(completed, 1);
    }
}
