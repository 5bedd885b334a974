// The layout check's judgement of drawn labels, on a screen built for it: a label on its plate
// passes; one that runs past its plate, one as light as its plate, two printed on one spot and a
// label whose row is missing are faults; a label hidden under a picture drawn over it is not judged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/texts/TextShow.h"
#include "engine/time/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/scenes/rooms/drawn_labels.h"
#include "tests/support/game_harness.h"

#if GAME_WITH_SDL
namespace {

struct Bench : GameHarness {
    eng::GameObject* canvas = nullptr;
    Bench() {
        hideHomeMenu();
        canvas = world().create("Bench");
        canvas->addComponent<eng::Canvas>()->sortOrder = 100;
        canvas->transform().setSize({eng::Canvas::kWidth, eng::Canvas::kHeight});
    }
    eng::GameObject* plate(const std::string& name, eng::Vec2 at, eng::Vec2 size, eng::Color c,
                           eng::GameObject* parent = nullptr) {
        auto* o = world().create(name, parent ? parent : canvas);
        o->transform().setLocalPosition({at.x, at.y, 0});
        o->transform().setSize(size);
        o->addComponent<eng::Image>()->color = c;
        return o;
    }
    eng::Text* label(const std::string& name, eng::GameObject* parent, const std::string& text, eng::Vec2 size,
                     eng::Color c = {1, 1, 1, 1}) {
        auto* o = world().create(name, parent);
        o->transform().setSize(size);
        auto* t = o->addComponent<eng::Text>();
        t->text = text;
        t->fontSize = 24;
        t->color = c;
        return t;
    }
};

const eng::Color kNavy{0.15f, 0.2f, 0.35f, 1};

bool reported(const std::vector<std::string>& found, const std::string& node, const std::string& what) {
    return std::any_of(found.begin(), found.end(), [&](const std::string& f) {
        return f.find("/" + node + " ") != std::string::npos && f.find(what) != std::string::npos;
    });
}

} // namespace

TEST(DrawnLabels, JudgeWhatTheGlyphsLieOnNotTheLabelsRect) {
    Bench game;
    game.allowContentWarnings(); // a text row no table has, on purpose
    game.label("fits", game.plate("plateA", {-300, 150}, {300, 80}, kNavy), "Fits", {300, 80});
    // The text's rect is as wide as its words; the plate under it is not.
    game.label("spills", game.plate("plateB", {-300, -150}, {120, 50}, kNavy), "Far too long for it", {420, 50});
    game.label("faint", game.plate("plateC", {300, 150}, {240, 70}, {0.95f, 0.95f, 0.95f, 1}), "Faint", {240, 70});
    eng::GameObject* twins = game.plate("plateD", {300, -150}, {300, 80}, kNavy);
    game.label("first", twins, "One clue", {300, 80});
    game.label("second", twins, "Another clue", {300, 80});
    eng::GameObject* covered = game.plate("plateE", {0, 0}, {200, 60}, kNavy);
    game.label("covered", covered, "Far too long for it", {400, 60});
    game.plate("cover", {0, 0}, {440, 70}, {0.4f, 0.1f, 0.1f, 1}); // drawn after: hides all of it
    eng::Text* missing = game.label("missing", game.plate("plateF", {0, 250}, {200, 40}, kNavy), "", {200, 40});
    missing->gameObject().addComponent<TextShow>()->textID = 987654; // a row no table has
    game.frames(1);

    std::vector<std::string> found;
    layout::DrawnLabels drawn;
    drawn.check("bench", found, {game.canvas});
    EXPECT_FALSE(reported(found, "fits", "")) << "a label inside its plate";
    EXPECT_TRUE(reported(found, "spills", "runs off the plain ground"));
    EXPECT_TRUE(reported(found, "faint", "has a contrast of"));
    EXPECT_TRUE(reported(found, "first", "print over each other"));
    EXPECT_FALSE(reported(found, "covered", "")) << "nothing of it shows";
    EXPECT_TRUE(reported(found, "missing", "is empty"));
    EXPECT_EQ(found.size(), 4u) << ::testing::PrintToString(found);

    std::vector<std::string> again;
    drawn.check("bench again", again, {game.canvas});
    EXPECT_TRUE(again.empty()) << "a fault seen before is not repeated";
}
#endif
