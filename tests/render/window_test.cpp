/*
 * Opens a real window on a virtual X display, draws one Chinese label and checks in a saved
 * screenshot that ink appears inside the label's rect and not around it. It builds its own harness
 * because RenderFixture opens an offscreen presenter.
 */
#include "tests/render/render_fixture.h"
#include "tests/support/png_snapshot.h"
#include "tests/support/virtual_display.h"

namespace render_test {
namespace {

using test_support::loadPng;
using test_support::VirtualDisplay;

TEST(Window, DrawsChineseTextOnAVirtualDisplay) {
    if (VirtualDisplay::findXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    std::string error;
    // The display must be running before openWindow below. Declared first, it also outlives the
    // game and the presenter.
    ASSERT_TRUE(display.start(error)) << error;

    const auto content = scratchContent();
    eng::testing::HarnessOptions o;
    o.content = content;
    eng::testing::Harness game(o);
    auto presenter = eng::Presenter::openWindow(game.engine(), eng::PresenterOptions{});
    ASSERT_TRUE(presenter) << "no window on display :" << display.number();
    EXPECT_TRUE(presenter->hasWindow());
    ASSERT_FALSE(presenter->fontPath().empty()) << "no CJK font installed";

    auto* canvas = game.world().create("Canvas_ui");
    canvas->addComponent<eng::Canvas>();
    auto* label = game.world().create("title", canvas);
    label->transform().setSize({400, 100});
    auto* text = label->addComponent<eng::Text>();
    text->text = "侦探 证据";
    text->fontSize = 60;
    game.frames(1);

    const auto file = content / "window.png";
    ASSERT_TRUE(presenter->saveScreenshot(file));
    const auto shot = loadPng(file);
    ASSERT_FALSE(shot.empty());
    EXPECT_GT(inkIn(shot, {0, 0}, {400, 100}), 500) << "no text inside its rect";
    // This strip covers y 100 to 300 while the label's rect ends at 50, leaving a gap of 50 units;
    // the strip below mirrors it.
    EXPECT_EQ(inkIn(shot, {0, 200}, {1136, 200}), 0) << "ink well above the text";
    EXPECT_EQ(inkIn(shot, {0, -200}, {1136, 200}), 0) << "ink well below the text";
    // Covers x -550 to -350, well clear of the label's left edge at -200.
    EXPECT_EQ(inkIn(shot, {-450, 0}, {200, 100}), 0) << "ink left of the text";

    presenter.reset();
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}

} // namespace
} // namespace render_test
