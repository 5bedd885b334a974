/*
 * Draws small scenes without a visible window and checks single pixels of the captured frame, then
 * feeds SDL events in and checks what reaches the game. Drawing tests build a canvas and images,
 * call `capture`, and probe points in canvas units, where the origin is the middle and y points
 * up. Probes are placed where only the rule under test decides the colour. Text checks count inked
 * points instead of comparing glyphs, and are left out when no font is found. The input tests
 * record touches and focus changes in lists and compare their order.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "engine/ui/rect_mask.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using eng::Color;
using eng::Presenter;
using eng::Vec2;

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

class Offscreen : public RenderFixture {};

TEST_F(Offscreen, ImagesDrawTheirColourOrTintedPictureOnlyWhereTheyAre) {
    writePng(content_, "item1/white", {255, 255, 255, 255});
    auto* c = canvas("Canvas_ui");
    image(c, "flat", {-300, 0}, {100, 100}, kRed)->outline = true;
    image(c, "picture", {0, 0}, {100, 100}, kGreen, "item1/white");
    // Half opaque blue over the black background should come out as 0.5 * 255, rounded to 128.
    image(c, "faded", {300, 0}, {100, 100}, {0, 0, 1, 0.5f}, "item1/white");
    auto* hidden = image(c, "hidden", {0, 200}, {100, 100}, kBlue);
    // Switched off before the capture, so its place at (0, 200) must stay black.
    hidden->gameObject().setActive(false);

    const auto shot = presenter_->capture();
    EXPECT_TRUE(isColour(at(shot, {-300, 0}), 255, 0, 0));
    EXPECT_TRUE(isColour(at(shot, {0, 0}), 0, 255, 0));
    EXPECT_TRUE(isColour(at(shot, {300, 0}), 0, 0, 128));
    // The box ends at x = -250, so this point lies 1.5 units inside its right edge, where the
    // outline covers the red.
    EXPECT_TRUE(isColour(at(shot, {-251.5f, 0}), 255, 217, 51)) << "selection outline";
    EXPECT_TRUE(isBlack(at(shot, {-300, 80}))) << "drawn beyond its rect";
    EXPECT_TRUE(isBlack(at(shot, {0, 200}))) << "an inactive image was drawn";
}

TEST_F(Offscreen, AMaskShowsItsChildrenOnlyInsideItsRect) {
    auto* c = canvas("Canvas_ui");
    auto* view = world().create("Viewport", c);
    view->transform().setSize({200, 100});
    view->addComponent<eng::RectMask2D>();
    // The row spans x from -100 to 400 but the mask only -100 to 100, so the row would cover both
    // 90 and 150 and the mask alone makes the second one black.
    image(view, "row", {150, 0}, {500, 80}, kRed);
    // A sibling drawn after the mask and well outside it; it would vanish if the clip were left
    // on.
    image(c, "after", {0, -200}, {100, 100}, kGreen);
    const auto shot = presenter_->capture();
    EXPECT_TRUE(isColour(at(shot, {90, 0}), 255, 0, 0)) << "inside the mask";
    EXPECT_TRUE(isBlack(at(shot, {150, 0}))) << "drawn beyond the mask";
    EXPECT_TRUE(isBlack(at(shot, {-150, 0})));
    EXPECT_TRUE(isColour(at(shot, {0, -200}), 0, 255, 0)) << "the clip ends with the mask";
}

TEST_F(Offscreen, AMissingPictureIsAFlatBoxLabelledWithItsName) {
    auto* c = canvas("Canvas_ui");
    image(c, "btn_2", {0, 0}, {200, 100}, {0.2f, 0.2f, 0.6f, 1}, "game1/scene/no_such_picture");
    const auto shot = presenter_->capture();
    // The corner is probed because the label occupies the middle; 0.2 and 0.6 of 255 are 51 and
    // 153.
    EXPECT_TRUE(isColour(at(shot, {-95, 45}), 51, 51, 153)) << "box colour at its corner";
    EXPECT_TRUE(isBlack(at(shot, {-105, 0})));
    // The box has been checked by now, so a machine without fonts skips only the label.
    if (!hasFont()) GTEST_SKIP() << "no font for the label";
    int label = 0;
    // Samples the middle of the box and counts nearly white points; the wide tolerance of 60 lets
    // softened glyph edges count too.
    for (int x = -60; x <= 60; ++x)
        for (int y = -10; y <= 10; ++y)
            if (near(at(shot, {float(x), float(y)}), 255, 255, 255, 60)) ++label;
    EXPECT_GT(label, 20) << "no light label on the dark box";
}

// An output size with one pixel on each side of a bar's edge, so a shift of a few pixels in the
// fit is caught.
struct LetterboxCase {
    int width, height;
    Vec2 barPixel;    // a pixel that must stay black
    Vec2 canvasPixel; // a pixel just inside the canvas
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, FitsTheCanvasWithBlackBars) {
    const auto& c = GetParam();
    // The test class carries the parameter, so the fixture is made by hand at the size wanted.
    // `TestBody` is pure virtual in gtest and needs an empty body, and gtest does not call `SetUp`
    // on this object, so the presenter must be ready after construction.
    struct F : RenderFixture {
        F(int w, int h) : RenderFixture(w, h) {}
        void TestBody() override {}
    } f(c.width, c.height);
    ASSERT_TRUE(f.presenter_);
    f.image(f.canvas("Canvas_ui"), "full", {0, 0}, {eng::Canvas::kWidth, eng::Canvas::kHeight}, kRed);
    const auto shot = f.presenter_->capture();
    ASSERT_EQ(shot.width, c.width);
    ASSERT_EQ(shot.height, c.height);
    EXPECT_TRUE(isBlack(shot.at(int(c.barPixel.x), int(c.barPixel.y))))
        << str(shot.at(int(c.barPixel.x), int(c.barPixel.y)));
    EXPECT_TRUE(isColour(shot.at(int(c.canvasPixel.x), int(c.canvasPixel.y)), 255, 0, 0));
    EXPECT_TRUE(isColour(shot.at(c.width / 2, c.height / 2), 255, 0, 0));
}

// At 1600 by 640 the canvas keeps its size and leaves (1600 - 1136) / 2 = 232 pixels at each side,
// so 230 is black and 234 red. At 1136 by 1000 the bars are 180 high. At 568 by 480 the canvas is
// halved to 320 high, leaving 80.
INSTANTIATE_TEST_SUITE_P(Windows, Letterbox,
                         ::testing::Values(LetterboxCase{1600, 640, {230, 320}, {234, 320}},
                                           LetterboxCase{1600, 640, {1369, 320}, {1365, 320}},
                                           LetterboxCase{1136, 1000, {568, 178}, {568, 182}},
                                           LetterboxCase{568, 480, {284, 78}, {284, 82}}));

TEST_F(Offscreen, DrawsRoomSpritesThenCanvasesBySortOrderThenTreeOrder) {
    // Each probe point is covered by two layers; the expected one wins.
    auto* room = world().create("room");
    auto* sprite = world().create("bg", room);
    sprite->addComponent<eng::SpriteRenderer>()->color = kBlue; // missing sprite: a 100x100 box
    auto* back = world().create("s2", room);
    back->transform().setLocalPosition({300, 0, 0});
    auto* backSr = back->addComponent<eng::SpriteRenderer>();
    backSr->color = kRed;
    // The red sprite is created before the green one at the same spot, so tree order alone would
    // put green on top; the sorting order has to win.
    backSr->sortingOrder = 5;
    auto* front = world().create("s1", room);
    front->transform().setLocalPosition({300, 0, 0});
    front->addComponent<eng::SpriteRenderer>()->color = kGreen; // lower order: under the red one

    // Made first but given the higher order, so creation order would put it underneath.
    auto* top = canvas("Canvas_top", 10);
    auto* ui = canvas("Canvas_ui", 0);
    image(top, "cover", {-300, 0}, {100, 100}, kGreen);
    image(ui, "under", {-300, 0}, {100, 100}, kRed);
    auto* parent = image(ui, "parent", {0, 200}, {100, 100}, kRed);
    image(&parent->gameObject(), "child", {0, 0}, {50, 50}, kGreen);
    image(ui, "first", {200, 200}, {100, 100}, kRed);
    image(ui, "second", {220, 200}, {100, 100}, kBlue);
    // Covers x from 10 to 50 of the blue box at the origin, leaving -30 as a point where the
    // sprite still shows.
    image(ui, "overSprite", {30, 0}, {40, 40}, kGreen);

    const auto shot = presenter_->capture();
    EXPECT_TRUE(isColour(at(shot, {-300, 0}), 0, 255, 0)) << "higher sort order on top";
    EXPECT_TRUE(isColour(at(shot, {0, 200}), 0, 255, 0)) << "child over parent";
    // Outside the child, which reaches only 25 units from the centre, so the parent itself is seen
    // to be drawn.
    EXPECT_TRUE(isColour(at(shot, {-40, 200}), 255, 0, 0));
    EXPECT_TRUE(isColour(at(shot, {240, 200}), 0, 0, 255)) << "later sibling over earlier";
    EXPECT_TRUE(isColour(at(shot, {30, 0}), 0, 255, 0)) << "canvas over room sprites";
    EXPECT_TRUE(isColour(at(shot, {-30, 0}), 0, 0, 255));
    EXPECT_TRUE(isColour(at(shot, {300, 0}), 255, 0, 0)) << "higher sorting order on top";
}

TEST_F(Offscreen, RotationAndScaleComeFromTheWorldMatrix) {
    auto* c = canvas("Canvas_ui");
    auto* holder = world().create("holder", c);
    holder->transform().setLocalScale({2, 2, 1});
    holder->transform().setLocalPosition({-300, 0, 0});
    auto* bar = image(holder, "bar", {0, 0}, {100, 10}, kRed);
    // The turned and doubled bar is 20 wide and 200 high. The point 90 above its centre is red
    // only if the holder's scale applies, and the point 80 to its right is black only if the turn
    // does.
    bar->transform().setLocalRotationZ(90);
    // The picture's shape is unlike the image's 100 by 10 rect, so the rect must decide the drawn
    // size before the turn.
    writePng(content_, "tall", {255, 255, 255, 255}, 4, 16);
    auto* pic = image(c, "pic", {300, 0}, {100, 10}, kGreen, "tall");
    pic->transform().setLocalRotationZ(90);

    const auto shot = presenter_->capture();
    EXPECT_TRUE(isColour(at(shot, {-300, 90}), 255, 0, 0)) << "rotated and doubled box";
    EXPECT_TRUE(isBlack(at(shot, {-220, 0})));
    EXPECT_TRUE(isColour(at(shot, {300, 40}), 0, 255, 0)) << "rotated picture";
    EXPECT_TRUE(isBlack(at(shot, {340, 0})));
}

TEST_F(Offscreen, TextDrawsItsColouredRunsWhereItsAlignmentPutsThem) {
    if (!hasFont()) GTEST_SKIP() << "no font";
    auto* c = canvas("Canvas_ui");
    auto* t = text(c, "<color=#FF0000>侦探</color>证据", {0, 0}, {600, 200}, 60);
    t->alignment = 3; // middle left
    const auto shot = presenter_->capture();
    int red = 0, white = 0;
    // The rect starts at x = -300 and two characters of size 60 fill 120 units, so the red run
    // ends near -180 and the plain white one continues to about -60.
    for (int x = -300; x < -180; ++x)
        for (int y = -30; y < 30; ++y) red += near(at(shot, {float(x), float(y)}), 255, 0, 0, 40);
    for (int x = -180; x < -60; ++x)
        for (int y = -30; y < 30; ++y) white += near(at(shot, {float(x), float(y)}), 255, 255, 255, 40);
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
    // Covers the right half of the rect, x from 0 to 300, which four characters starting at the
    // left never reach.
    EXPECT_EQ(inkIn(shot, {150, 0}, {300, 200}), 0) << "left-aligned text reached the right half";
    EXPECT_EQ(inkIn(shot, {-150, 80}, {300, 40}), 0) << "middle-aligned text reached the top";
}

TEST_F(Offscreen, TextAlignmentCornersAndWrapping) {
    if (!hasFont()) GTEST_SKIP() << "no font";
    auto* c = canvas("Canvas_ui");
    auto* topLeft = text(c, "证据", {0, 0}, {400, 200}, 30);
    // Alignment counts the nine anchors row by row: 0 is the upper left, 1 the upper centre and 8
    // the lower right.
    topLeft->alignment = 0;
    auto* bottomRight = text(c, "证据", {0, 0}, {400, 200}, 30);
    bottomRight->alignment = 8;
    // Eight characters of size 40 need about 320 units, while the rect is 100 wide, so two fit on
    // a line.
    auto* wrapped = text(c, "侦探侦探侦探侦探", {-400, 0}, {100, 300}, 40);
    wrapped->alignment = 1;
    const auto shot = presenter_->capture();
    EXPECT_GT(inkIn(shot, {-170, 85}, {60, 30}), 0) << "upper left";
    EXPECT_GT(inkIn(shot, {170, -85}, {60, 30}), 0) << "lower right";
    EXPECT_EQ(inkIn(shot, {0, 0}, {200, 80}), 0) << "nothing in the middle";
    // The strip begins 5 units right of the rect's edge at -350; one unwrapped line, centred,
    // would reach into it.
    EXPECT_EQ(inkIn(shot, {-285, 0}, {120, 300}), 0) << "wrapped text ran past its rect";
    EXPECT_GT(inkIn(shot, {-400, 40}, {100, 60}), 0) << "second line";
}

TEST_F(Offscreen, OverlaysDrawOverEverythingUntilRemoved) {
    auto* c = canvas("Canvas_ui", 100);
    image(c, "panel", {0, 0}, {400, 400}, kRed);
    // The returned id is the handle for taking the overlay off again below.
    const int id = presenter_->addOverlay([](eng::OverlayPainter& p) {
        p.fillRect({0, 0, 0, 1});
        p.text("广告 3", 40, {1, 1, 1, 1}, {0, 100});
    });
    auto shot = presenter_->capture();
    // Probed well below the text, where only the overlay's black fill can hide the red panel.
    EXPECT_TRUE(isBlack(at(shot, {0, -100})));
    if (hasFont()) {
        EXPECT_GT(inkIn(shot, {0, 100}, {200, 60}), 30);
        EXPECT_EQ(inkIn(shot, {0, 200}, {200, 60}), 0);
    }
    presenter_->removeOverlay(id);
    shot = presenter_->capture();
    EXPECT_TRUE(isColour(at(shot, {0, -100}), 255, 0, 0));
}

TEST_F(Offscreen, ScreenshotIsAPngOfTheFrame) {
    image(canvas("Canvas_ui"), "box", {0, 0}, {200, 200}, kBlue);
    const auto file = content_ / "shot.png";
    ASSERT_TRUE(presenter_->saveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    // Converting fixes the byte order to red, green, blue, alpha whatever format the file was
    // loaded in, so the offsets 0 to 3 below hold. It makes a new surface, so the loaded one is
    // freed at once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(s->w, 1136);
    EXPECT_EQ(s->h, 640);
    // Rows are stepped by the surface's pitch, which may be more than four bytes times the width.
    auto px = [&](int x, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; };
    EXPECT_EQ(px(568, 320)[2], 255);
    EXPECT_EQ(px(568, 320)[0], 0);
    EXPECT_EQ(px(10, 10)[2], 0);
    EXPECT_EQ(px(10, 10)[3], 255) << "screenshots are opaque";
    SDL_FreeSurface(s);
    // A folder that does not exist makes saving report failure instead of passing unnoticed.
    EXPECT_FALSE(presenter_->saveScreenshot(content_ / "no_such_dir" / "shot.png"));
}

// Mouse input as touches on a 1600 by 640 output (bars of 232 pixels at the sides).
class Touches : public RenderFixture {
protected:
    Touches() : RenderFixture(1600, 640) {}
    void SetUp() override {
        RenderFixture::SetUp();
        // Every touch the presenter passes on is kept in `seen` in order of arrival, so ignored
        // events show up as missing entries.
        presenter_->setPointerHandler([this](Presenter::PointerPhase p, Vec2 v) { seen.push_back({p, v}); });
    }
    void button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        presenter_->handleEvent(e);
    }
    void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        presenter_->handleEvent(e);
    }
    struct Seen {
        Presenter::PointerPhase phase;
        Vec2 at;
    };
    std::vector<Seen> seen;
};

TEST_F(Touches, LeftButtonPressMoveAndReleaseInCanvasUnits) {
    // Of the seven events sent, only the left press, the move while it is held and its release may
    // be recorded.
    motion(100, 100); // not held: no touch
    button(SDL_MOUSEBUTTONDOWN, 800, 320, SDL_BUTTON_RIGHT);
    button(SDL_MOUSEBUTTONDOWN, 800, 320);
    motion(232, 0);
    button(SDL_MOUSEBUTTONUP, 1368, 640);
    motion(900, 300);
    button(SDL_MOUSEBUTTONUP, 800, 320); // nothing held
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, Presenter::PointerPhase::Down);
    // The scale is 1 here, so x is the pixel minus 800 and y is 320 minus the pixel: (800, 320)
    // gives (0, 0), (232, 0) gives (-568, 320) and (1368, 640) gives (568, -320).
    EXPECT_EQ(seen[0].at, (Vec2{0, 0}));
    EXPECT_EQ(seen[1].phase, Presenter::PointerPhase::Move);
    EXPECT_EQ(seen[1].at, (Vec2{-568, 320}));
    EXPECT_EQ(seen[2].phase, Presenter::PointerPhase::Up);
    EXPECT_EQ(seen[2].at, (Vec2{568, -320}));
}

TEST_F(Touches, LosingTheWindowEndsAPressAndClosingItQuits) {
    button(SDL_MOUSEBUTTONDOWN, 800, 320);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    presenter_->handleEvent(e);
    // The second touch is an Up that no button event caused; without it the game would think the
    // finger was still down.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].phase, Presenter::PointerPhase::Up);
    EXPECT_FALSE(harness_->engine().quitRequested());
    // SDL_Event is a union, so it is cleared before being reused for another kind of event.
    e = {};
    e.type = SDL_QUIT;
    presenter_->handleEvent(e);
    EXPECT_TRUE(harness_->engine().quitRequested());
}

// Records what the window tells the game about its screen.
struct ScreenProbe : eng::Component {
    // One list for both callbacks, so their order relative to each other can be checked.
    std::vector<std::string> heard;
    void onApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void onApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

TEST_F(Touches, FocusMinimizingAndTheBackgroundReachTheComponents) {
    auto* probe = world().create("probe")->addComponent<ScreenProbe>();
    auto window = [this](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        presenter_->handleEvent(e);
    };
    auto app = [this](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        presenter_->handleEvent(e);
    };
    // Losing focus alone must not pause. Minimizing and going to the background both must, which
    // is why "pause" and "resume" are expected twice.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    app(SDL_APP_WILLENTERBACKGROUND);
    app(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"blur", "focus", "pause", "resume", "pause", "resume"}));
}

} // namespace
} // namespace render_test
