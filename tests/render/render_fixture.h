/*
 * Gives render tests a throwaway content folder, an engine running on it and a presenter that
 * draws offscreen. A test writes pictures with writePng, builds objects through the fixture's
 * helpers, captures a snapshot and checks it by canvas point with at() or by area with inkIn().
 * Canvas coordinates go through Canvas::canvasToScreen, so expectations stay in canvas units
 * whatever the size of the shot. The free functions also serve tests that set up their own engine
 * and do not use the fixture.
 */
#pragma once
// A headless engine on a scratch content folder, with an offscreen presenter and helpers to build
// canvases and read pixels at canvas points.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/render/presenter.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace render_test {

using Pixel = eng::Snapshot::Pixel;

// The process id keeps test programs running side by side apart, and the counter keeps calls
// within one process apart: process 4321 gets render-content-4321-0, then render-content-4321-1.
// The caller removes the folder.
inline std::filesystem::path scratchContent() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
        ("render-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes a solid PNG at content/<path>.png.
inline void writePng(const std::filesystem::path& content, const std::string& path, SDL_Color c, int w = 8, int h = 8) {
    std::filesystem::create_directories((content / path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // ASSERT_EQ returns from the function it stands in, so this helper must return void, and a
    // failure ends the helper but not the test that called it.
    ASSERT_EQ(IMG_SavePNG(s, (content / (path + ".png")).c_str()), 0);
    SDL_FreeSurface(s);
}

// Compares channel by channel and ignores alpha. With the default tolerance, 54 still matches 51
// and 55 does not.
inline bool near(Pixel p, int r, int g, int b, int tol = 3) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}
inline bool isBlack(Pixel p) { return near(p, 0, 0, 0, 8); }

inline std::string str(Pixel p) {
    return "rgb(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// Returns an AssertionResult instead of a bool so that a failing EXPECT_TRUE prints the pixel
// actually found.
inline ::testing::AssertionResult isColour(Pixel p, int r, int g, int b) {
    if (near(p, r, g, b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << str(p) << " is not rgb(" << r << "," << g << "," << b << ")";
}

// Pixels inside a canvas-unit rect that are not black.
inline int inkIn(const eng::Snapshot& shot, eng::Vec2 centre, eng::Vec2 size) {
    const eng::Vec2 screen{static_cast<float>(shot.width), static_cast<float>(shot.height)};
    // Canvas y grows upwards and screen y downwards, so the top left corner takes plus half the
    // height and the bottom right corner minus half.
    const eng::Vec2 a = eng::Canvas::canvasToScreen({centre.x - size.x / 2, centre.y + size.y / 2}, screen);
    const eng::Vec2 b = eng::Canvas::canvasToScreen({centre.x + size.x / 2, centre.y - size.y / 2}, screen);
    int n = 0;
    // The bounds are cut to the shot, so a rect reaching past the edge counts only its visible
    // part, and one wholly outside gives 0.
    for (int y = std::max(0, int(a.y)); y < std::min(shot.height, int(b.y)); ++y)
        for (int x = std::max(0, int(a.x)); x < std::min(shot.width, int(b.x)); ++x)
            if (!isBlack(shot.at(x, y))) ++n;
    return n;
}

class RenderFixture : public ::testing::Test {
public:
    explicit RenderFixture(int width = 1136, int height = 640) : content_(scratchContent()) {
        eng::testing::HarnessOptions o;
        o.content = content_;
        harness_ = std::make_unique<eng::testing::Harness>(o);
        eng::PresenterOptions po;
        po.width = width;
        po.height = height;
        presenter_ = eng::Presenter::openOffscreen(harness_->engine(), po);
    }
    ~RenderFixture() override {
        // The presenter was opened on the harness's engine, so it is closed first. The folder goes
        // last, once neither of them can be using it.
        presenter_.reset();
        harness_.reset();
        // With an error_code, remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(content_, ec);
    }
    // The constructor cannot use a fatal assertion, so a presenter that failed to open is caught
    // here, and the test body, which dereferences it freely, is not run.
    void SetUp() override { ASSERT_TRUE(presenter_) << "no offscreen presenter"; }

    // Asked of the harness on each call and not stored, because a test may restart the engine.
    eng::World& world() { return harness_->world(); }
    eng::GameObject* canvas(const std::string& name, int sortOrder = 0) {
        auto* o = world().create(name);
        o->addComponent<eng::Canvas>()->sortOrder = sortOrder;
        o->transform().setSize({eng::Canvas::kWidth, eng::Canvas::kHeight});
        return o;
    }
    eng::Image* image(eng::GameObject* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::Color c,
                      std::string sprite = {}) {
        auto* o = world().create(name, parent);
        o->transform().setLocalPosition({pos.x, pos.y, 0});
        o->transform().setSize(size);
        auto* img = o->addComponent<eng::Image>();
        img->color = c;
        img->sprite = std::move(sprite);
        return img;
    }
    eng::Text* text(eng::GameObject* parent, const std::string& s, eng::Vec2 pos, eng::Vec2 size, int fontSize = 40) {
        // Each label gets the same name, so tell several apart by the returned pointers, not by a
        // lookup.
        auto* o = world().create("text", parent);
        o->transform().setLocalPosition({pos.x, pos.y, 0});
        o->transform().setSize(size);
        auto* t = o->addComponent<eng::Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
    // The pixel at a canvas point.
    Pixel at(const eng::Snapshot& shot, eng::Vec2 canvasPoint) const {
        const eng::Vec2 p =
            eng::Canvas::canvasToScreen(canvasPoint, {static_cast<float>(shot.width), static_cast<float>(shot.height)});
        // A point on the far edge is pulled back to the last pixel: x 1136 in a shot 1136 wide
        // reads column 1135. Points outside read the nearest edge pixel, and the shot must not be
        // empty.
        return shot.at(std::clamp(int(p.x), 0, shot.width - 1), std::clamp(int(p.y), 0, shot.height - 1));
    }
    bool hasFont() const { return !presenter_->fontPath().empty(); }

    std::filesystem::path content_;
    std::unique_ptr<eng::testing::Harness> harness_;
    std::unique_ptr<eng::Presenter> presenter_;
};

} // namespace render_test
