#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/storage/prefs.h"
#include "scenes/walk/MoveMap.h"
#include "scenes/walk/playerContral.h"
#include "tests/core/scene_data.h"
#include "tests/scenes/items/item_level.h"

namespace {

constexpr const char* kShops = "Canvas_scene/PanelRoot/scene16/";

// The shopping street, reached from the square at the town's left end.
struct ShopLevel : ItemLevel {
    // The base level is complete before this body runs, so the scene manager can already be used.
    // The 0.7 s lets the change of panel finish before a test taps.
    ShopLevel() {
        gameSceneManager::instance->showPanel("scene16", true, true);
        advance(0.7);
    }
    float x(const std::string& path) { return get(std::string(kShops) + path).transform().localPosition().x; }
    float scaleX(const std::string& path) { return get(std::string(kShops) + path).transform().localScale().x; }
};

// A street of the first member's kind, placed from data: backdrop "obj", character "obj/colider/player".
eng::GameObject& firstStreet(ItemLevel& game) {
    game.get("Canvas_scene").setActive(false); // nothing of the rooms over the street
    // The transitions start from "*", so a trigger changes the state whatever is playing. The
    // names, "idel" included, must match what the walking code triggers and what the test reads
    // back.
    eng::GameObject* s = placeFromData(game, R"({"name": "street", "children": [
        {"name": "obj", "children": [{"name": "colider", "children": [{"name": "player", "components": [
            {"type": "Animator", "states": [{"name": "idel", "loop": true}, {"name": "walk", "loop": true}, {"name": "run", "loop": true}],
             "transitions": [{"from": "*", "to": "walk", "parameter": "walk", "trigger": true},
                             {"from": "*", "to": "run", "parameter": "run", "trigger": true},
                             {"from": "*", "to": "idel", "parameter": "idel", "trigger": true}]}]}]}]},
        {"name": "walkArea", "transform": {"size": [1136, 640]},
         "components": [{"type": "BoxCollider2D", "size": [1136, 640]}, {"type": "playerContral"}]}]})");
    return *s;
}

} // namespace

TEST(TapWalk, TheTappedPointComesUnderTheCharacterAndTheDestinationIsSavedAtOnce) {
    ShopLevel game;
    ASSERT_FLOAT_EQ(game.x("obj"), -924) << "no saved position: the start";
    EXPECT_FLOAT_EQ(game.x("obj/colider/player"), 934);
    EXPECT_FLOAT_EQ(game.get(std::string(kShops) + "obj/colider/player").transform().localScale().x, 100);

    // The tap moves obj by -300, from -924 to -1224, and the character by +300, from 934 to 1234.
    // Their sum stays 10, so the character does not move on the screen.
    game.tapAt(300, -150); // 300 to the right, on the road
    // Read before any time passes, so the stored value is the destination and not a point on the
    // way.
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("TownPos_2"), -1224) << "saved when the walk starts";
    EXPECT_GT(game.scaleX("obj/colider/player"), 0) << "faces right";
    game.advance(3.1);
    EXPECT_FLOAT_EQ(game.x("obj"), -1224);
    EXPECT_FLOAT_EQ(game.x("obj/colider/player"), 1234) << "the tapped point is under the character";

    game.tapAt(-200, -150);
    game.advance(1.0);
    EXPECT_LT(game.scaleX("obj/colider/player"), 0) << "faces left";
    game.tapAt(0, -150); // the centre: nothing to walk
    game.advance(0.1);
    // A distance of zero counts as facing right, so the character turns back from the left.
    EXPECT_GT(game.scaleX("obj/colider/player"), 0);
    const float stopped = game.x("obj");
    // Stopping stores the place where the street stands, in place of the destination that the tap
    // to the left had stored.
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("TownPos_2"), stopped);
}

TEST(TapWalk, TheLeftEndRulePlacesTheCharacter) {
    ItemLevel game;
    struct Case {
        float pos, player;
    };
    playerContral3 member;
    for (Case c : {Case{-400, 466}, Case{-450, 466}, Case{-500, 510}, Case{-3622, 3632}})
        EXPECT_FLOAT_EQ(member.playerX(c.pos), c.player);
    playerContral2 plain;
    EXPECT_FLOAT_EQ(plain.playerX(-400), 410);
}

TEST(TapWalk, TwoTapsWithinTwoSecondsRunAndANewTapNeverIdlesTheWalkBetween) {
    ItemLevel game;
    eng::GameObject& street = firstStreet(game);
    game.frames(1);
    auto& ani = *street.find("obj/colider/player")->getComponent<eng::Animator>();
    eng::GameObject& obj = *street.findChild("obj");
    ASSERT_FLOAT_EQ(obj.transform().localPosition().x, -5095);

    game.tapAt(400, 0);
    game.frames(1);
    EXPECT_EQ(ani.currentState(), "walk");
    game.advance(1.5);
    game.tapAt(400, 0); // a second tap 1.5 s later runs, and the first walk's end sets no idle
    game.frames(1);
    EXPECT_EQ(ani.currentState(), "run");
    game.advance(1.0);
    EXPECT_EQ(ani.currentState(), "run") << "still moving";
    // The two waits bracket the end of the run: still running about 1 s after the second tap, at
    // rest by about 2.2 s.
    game.advance(1.2);
    EXPECT_EQ(ani.currentState(), "idel");

    game.advance(2.5);
    game.tapAt(-100, 0); // 2.5 s after the last: a walk again
    game.frames(1);
    EXPECT_EQ(ani.currentState(), "walk");
}

TEST(TapWalk, ATapUnderAPanelDoesNothing) {
    ShopLevel game;
    // The flag is static and outlasts this level, so it is put back before the checks; left on, it
    // would block walking in later tests.
    PanelManager::isUiShow = true;
    game.tapAt(300, -150);
    game.advance(1.0);
    PanelManager::isUiShow = false;
    EXPECT_FLOAT_EQ(game.x("obj"), -924);
    // Not even the destination is stored, so a blocked tap leaves no trace for the next visit.
    EXPECT_FALSE(eng::Prefs::hasKey("TownPos_2"));
}

TEST(ScrollParallax, DraggingTheSkyMovesTheLayersAtTheirRatesAndTheRoomKeepsItsScroll) {
    ShopLevel game;
    const float skyBefore = game.x("sky");
    game.drag({200, 180}, {100, 180});
    game.advance(0.2);
    // The distance scrolled is not predicted; the layers are checked against wherever the street
    // ended up. At -1024, for example, the sky would stand at -100 and the hills at -200.
    const float content = game.x("obj");
    EXPECT_LT(content, -924) << "the street scrolled left";
    EXPECT_FLOAT_EQ(game.x("sky"), content + 924) << "the first layer follows at its offset";
    EXPECT_FLOAT_EQ(game.x("hills"), (924 + content) * 2) << "the second at twice the rate";
    EXPECT_NE(game.x("sky"), skyBefore);

    // Leaving the room stores the scroll under s16Position, a different key from the TownPos_2
    // that walking writes.
    game.tapView("scene16/btn_9");
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("s16Position"), content) << "kept when the room is left";
}
