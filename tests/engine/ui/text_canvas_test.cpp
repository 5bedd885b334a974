/*
 * Checks how rich text is cut into coloured runs and how screen points map to canvas units. The
 * text cases go through a helper that feeds a string to a bare text component and returns its runs
 * as comparable pairs. The canvas cases run a table of screens through the scale, the forward
 * mapping and its inverse.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

using eng::Color;
using eng::Vec2;

namespace {
// Builds the component on the stack, without a world or game object, so parsing is tested alone.
// Text outside tags takes the base colour, black here.
std::vector<std::pair<std::string, Color>> runsOf(const std::string& s, bool rich = true) {
    eng::Text t;
    t.color = {0, 0, 0, 1};
    t.richText = rich;
    t.setText(s);
    std::vector<std::pair<std::string, Color>> out;
    for (const auto& r : t.runs()) out.emplace_back(r.text, r.color);
    return out;
}
const Color black{0, 0, 0, 1};
const Color red{1, 0, 0, 1};
} // namespace

TEST(Text, ColourTagsSplitTheStringIntoRuns) {
    using Runs = std::vector<std::pair<std::string, Color>>;
    EXPECT_EQ(runsOf("找到<color=#FF0000>钥匙</color>了"), (Runs{{"找到", black}, {"钥匙", red}, {"了", black}}));
    // Nested tags restore the outer colour; alpha from #RRGGBBAA.
    const auto nested = runsOf("<color=#FF0000>a<color=#00FF0080>b</color>c</color>");
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[0], (std::pair<std::string, Color>{"a", red}));
    EXPECT_FLOAT_EQ(nested[1].second.g, 1);
    // Hex 80 is 128, so alpha is about 0.502; the tolerance allows for rounding.
    EXPECT_NEAR(nested[1].second.a, 128 / 255.f, 1e-3);
    EXPECT_EQ(nested[2], (std::pair<std::string, Color>{"c", red}));
    // Broken tags are shown as written; plain text ignores tags.
    EXPECT_EQ(runsOf("<color=oops>x</color>"), (Runs{{"<color=oops>x</color>", black}}));
    EXPECT_EQ(runsOf("<color=#FF0000>x", false), (Runs{{"<color=#FF0000>x", black}}));

    eng::testing::Harness h;
    auto* t = h.world().create("t")->addComponent<eng::Text>();
    t->setText("<color=#FF0000>第</color>1关");
    EXPECT_EQ(t->plainText(), "第1关");
    EXPECT_FALSE(t->raycastTarget) << "labels do not take hits unless asked";
}

TEST(Canvas, ScreenPointsMapToCanvasUnitsThroughTheLetterboxScale) {
    struct Case {
        Vec2 screen, point, canvas;
        float scale;
    };
    // Screen y grows downwards and canvas y upwards, both canvas axes starting at the centre. On
    // the 568x320 screen the scale is 0.5, so a point 50 right of and 25 above the centre becomes
    // (100, 50).
    const Case cases[] = {
        {{1136, 640}, {568, 320}, {0, 0}, 1},
        {{1136, 640}, {0, 0}, {-568, 320}, 1},
        {{2272, 1280}, {2272, 1280}, {568, -320}, 2},
        {{1136, 1280}, {568, 320}, {0, 320}, 1}, // taller screen: bars above and below
        {{2000, 640}, {432, 320}, {-568, 0}, 1}, // wider screen: bars at the sides
        {{568, 320}, {284 + 50, 160 - 25}, {100, 50}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        EXPECT_FLOAT_EQ(eng::Canvas::scaleFactor(c.screen), c.scale);
        const Vec2 p = eng::Canvas::screenToCanvas(c.point, c.screen);
        EXPECT_NEAR(p.x, c.canvas.x, 1e-3);
        EXPECT_NEAR(p.y, c.canvas.y, 1e-3);
        const Vec2 back = eng::Canvas::canvasToScreen(p, c.screen);
        EXPECT_NEAR(back.x, c.point.x, 1e-3);
        EXPECT_NEAR(back.y, c.point.y, 1e-3);
    }
    // A zero-sized screen must give the origin, not a division by zero.
    EXPECT_EQ(eng::Canvas::screenToCanvas({10, 10}, {0, 0}), (Vec2{0, 0})) << "no screen yet";
}
