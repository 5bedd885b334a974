// The quay played as a player: the countdown after a catch is the only way back to the cast, however
// the player comes and goes, and without the rod there is no cast to tap.
#include <gtest/gtest.h>

#include <string>

#include "core/tutorial/GuideManager.h"
#include "puzzles/fishing/fishing.h"
#include "tests/scenes/items/item_level.h"

namespace {

constexpr const char* kBox = "Canvas_ui/Root/messageFashBox(Clone)";

// Past the tutorial, in the corridor; the quay is reached through the street.
struct Quay : ItemLevel {
    explicit Quay(bool rod) {
        if (rod) gameSceneManager::instance->getItem(nullptr, fishing::kRod, false, 1);
        advance(1.0);
    }
    void walkToQuay() {
        if (top() == "scene1") tapView("scene1/btn_3");
        if (top() == "scene2") tapView("scene2/btn_11");
        ASSERT_EQ(top(), "scene4");
        advance(0.2);
        tapView("scene4/town/scene/btn_7");
        ASSERT_EQ(top(), "scene30");
        walk(60, 0.5); // along the pier
    }
    void backToStreet() {
        tapView("scene30/town/scene/btn_9");
        ASSERT_EQ(top(), "scene4");
    }
    std::string q(const std::string& path) { return std::string(kViews) + "scene30/" + path; }
    bool canCast() { return canTap(q("fishUI/btn_GetFish/click")); }
    bool canDredge() { return canTap(q("dredgeUI/btn_drag/click")); }
    // Casts, waits out the bite and keeps (or throws back) what comes up; the countdown then runs.
    // Returns when the draw was made, which is when the countdown starts.
    double castAndKeep() {
        tap(q("fishUI/btn_GetFish/click"));
        for (int i = 0; i < 40 && !find(kBox); ++i) advance(0.1);
        const double drawn = engine().time();
        EXPECT_TRUE(find(kBox));
        const bool caught = canTap(std::string(kBox) + "/root/get");
        tap(std::string(kBox) + (caught ? "/root/get" : "/root/close"));
        advance(0.4);
        EXPECT_FALSE(find(kBox));
        return drawn;
    }
};

} // namespace

TEST(QuayCountdown, LeavingAndComingBackDoesNotSkipIt) {
    Quay game(true);
    game.walkToQuay();
    ASSERT_TRUE(game.canCast()) << "the first cast needs no countdown";
    const double drawn = game.castAndKeep();
    ASSERT_TRUE(game.shown("scene30/fishUI/timer"));
    EXPECT_FALSE(game.canCast());

    // Off to the street and straight back while the countdown runs.
    game.backToStreet();
    game.tapView("scene4/town/scene/btn_7", 0.3);
    ASSERT_EQ(game.top(), "scene30");
    ASSERT_LT(game.engine().time() - drawn, 2.5) << "still counting down";
    EXPECT_FALSE(game.canCast()) << "coming back gives no cast before the countdown ends";
    for (int i = 0; i < 40 && !game.canCast(); ++i) game.advance(0.1);
    ASSERT_TRUE(game.canCast()) << "the countdown gives it back";
    EXPECT_NEAR(game.engine().time() - drawn, 3.0, 0.25) << "when its three seconds are over";

    // The next wait: nothing left over from before brings the button back under it.
    game.tap(game.q("fishUI/btn_GetFish/click"));
    for (int i = 0; i < 11; ++i) {
        game.advance(0.25);
        EXPECT_FALSE(game.canCast()) << "during the wait, at " << (i + 1) * 0.25 << " s";
    }
    game.advance(0.5);
    ASSERT_TRUE(game.find(kBox));
}

TEST(QuayCountdown, WithoutTheRodNoCastOrDredgeIsOffered) {
    Quay game(false);
    game.walkToQuay();
    EXPECT_FALSE(game.canCast());
    EXPECT_FALSE(game.canDredge());
    game.advance(5);
    EXPECT_FALSE(game.canCast()) << "no countdown shows a cast that cannot cast";
    EXPECT_FALSE(game.canDredge());

    // With the rod, the next visit offers both.
    game.backToStreet();
    gameSceneManager::instance->getItem(nullptr, fishing::kRod, false, 1);
    game.advance(1.0);
    game.tapView("scene4/town/scene/btn_7");
    EXPECT_TRUE(game.canCast());
    EXPECT_TRUE(game.canDredge());
}
