// A picture reaching past the drawing area is drawn only where it shows: the frame must be the one
// a whole draw of the picture gives, pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/text_renderer.h"
#include "tests/support/virtual_display.h"

namespace {

using eng::Affine2;
using eng::Vec2;

// A software surface with its renderer and a painter on it.
struct Target {
    // Each member is built from the one before it, so the declaration order of the fields below
    // matters: surface, renderer, text, painter. Destruction runs the other way, and the renderer
    // goes before the surface it draws into.
    Target(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          text(renderer.get(), {}),
          painter(renderer.get(), text) {}

    // Copies the surface as one unbroken block, which works because a row of 32-bit pixels needs
    // no padding. Flush the renderer first, or queued drawing will be absent from the copy.
    std::vector<Uint32> pixels() const {
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return {p, p + static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h)};
    }

    eng::sdl::Surface surface;
    eng::sdl::Renderer renderer;
    eng::TextRenderer text;
    eng::Painter painter;
};

// A noisy picture, so that a texel out of place shows; with some see-through texels.
eng::sdl::Texture noise(SDL_Renderer* r, int w, int h, SDL_ScaleMode mode) {
    eng::sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    auto* px = static_cast<Uint32*>(s->pixels);
    // The fixed starting value makes every call with the same size produce the same picture, so
    // two renderers can be given equal textures. It must not be zero, since shifts and xors would
    // then yield zero for ever.
    Uint32 state = 2463534242u;
    for (int i = 0; i < w * h; ++i) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        // Every seventh texel gets alpha 64 and the rest 255, so blending is compared as well as
        // plain copying.
        px[i] = (i % 7 == 0) ? (state & 0x00ffffffu) | 0x40000000u : state | 0xff000000u;
    }
    // The texture has its own copy of the pixels, so the surface can be freed on return.
    eng::sdl::Texture t(SDL_CreateTextureFromSurface(r, s.get()));
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), mode);
    return t;
}

// One picture and where it goes. A negative scale on one axis mirrors it, and `output` is the size
// in pixels of the frame it is drawn to.
struct Case {
    std::string name;
    int texW, texH;
    Vec2 position; // canvas units
    float degrees;
    Vec2 scale;
    Vec2 output{1136, 640};
};

// The picture as the painter drew it before it cut anything: the whole texture in one copy.
void drawWhole(SDL_Renderer* r, const eng::Painter& p, SDL_Texture* tex, const Case& c) {
    const float s = p.scale();
    const Vec2 centre = p.toScreen(c.position);
    // The size takes the absolute scale because SDL needs a positive rectangle; the sign is
    // carried by the flip flag below.
    const float w = static_cast<float>(c.texW) * std::fabs(c.scale.x) * s;
    const float h = static_cast<float>(c.texH) * std::fabs(c.scale.y) * s;
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    const bool mirrored = c.scale.x * c.scale.y < 0;
    const Affine2 m = Affine2::trs(c.position, c.degrees, c.scale);
    // A mirrored matrix has its x axis reversed, so the angle is taken from the y axis instead.
    // With scale (-2, 2) and no turn, the x axis would read as half a turn, while the y axis
    // correctly gives zero.
    const float radians = mirrored ? std::atan2(-m.c, m.d) : std::atan2(m.b, m.a);
    // SDL turns clockwise in degrees and canvas angles run the other way, hence the minus sign and
    // the factor from radians. The null centre makes it turn about the middle of `dst`, which is
    // why `dst` was centred on the position.
    SDL_RenderCopyExF(r, tex, nullptr, &dst, -radians * 57.29577951308232f, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}
void drawWhole(Target& t, SDL_Texture* tex, const Case& c) { drawWhole(t.renderer.get(), t.painter, tex, c); }

// The frame of one picture on a renderer, drawn cut by the painter or whole, read back.
std::vector<Uint32> frameOf(SDL_Renderer* r, eng::Painter& p, SDL_Texture* tex, const Case& c, bool cut) {
    // Both ways of drawing start from the same cleared frame, so nothing from an earlier case can
    // leak into the comparison.
    p.begin(c.output, {0.1f, 0.2f, 0.3f, 1});
    if (cut)
        p.texture(tex, Affine2::trs(c.position, c.degrees, c.scale), {0, 0},
                  {static_cast<float>(c.texW), static_cast<float>(c.texH)}, {1, 1, 1, 1});
    else drawWhole(r, p, tex, c);
    p.end();
    const int w = static_cast<int>(c.output.x), h = static_cast<int>(c.output.y);
    std::vector<Uint32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Reading back also runs any drawing still queued, so no separate flush is needed here. The
    // row length passed is four bytes for each pixel of the width.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    return px;
}

// Counts unequal pixels with no tolerance, alpha included. Both frames must be the same size,
// because only the length of `a` is checked.
int differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

class ClippedPicture : public ::testing::TestWithParam<SDL_ScaleMode> {
protected:
    // No video subsystem is started: software renderers on plain surfaces need no display.
    static void SetUpTestSuite() { SDL_Init(0); }
};

TEST_P(ClippedPicture, GivesTheFrameOfAWholeDraw) {
    // Many positions are fractional so that edges fall between pixels, where a cut rounded
    // differently from the whole draw would show. The 3000 wide strip at x = 37.5 runs from
    // -1462.5 to 1537.5, well past both sides at -568 and 568.
    const std::vector<Case> cases{
        {"street strip doubled, scrolled left", 770, 64, {2000.3f, 100}, 0, {2, 2}},
        {"street strip doubled, scrolled right", 770, 64, {-2100.6f, -200.25f}, 0, {2, 2}},
        {"strip at its own size across both sides", 3000, 50, {37.5f, 0}, 0, {1, 1}},
        {"tall picture across top and bottom", 40, 2000, {0.4f, 10.7f}, 0, {1.5f, 1.5f}},
        {"mirrored across the left edge", 900, 60, {-700.5f, 50}, 0, {-2, 2}},
        {"mirrored across the right edge", 900, 60, {650.25f, -50}, 0, {-1, 1}},
        {"turned, partly outside", 800, 100, {500, 200}, 30, {1.5f, 1.5f}},
        {"wholly outside", 200, 200, {900, 0}, 0, {1, 1}},
        {"turned and wholly outside", 200, 200, {0, 700}, 45, {1, 1}},
        {"a third larger, partly outside", 999, 90, {600.1f, 0}, 0, {1.3333f, 1.3333f}},
        {"halved, partly outside", 3000, 300, {-1000, 0}, 0, {0.5f, 0.5f}},
        {"letterboxed output, strip past the bars", 770, 64, {800, 0}, 0, {2, 2}, {1400, 640}},
        {"smaller output, strip doubled", 770, 64, {-900.7f, 30}, 0, {2, 2}, {568, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int ow = static_cast<int>(c.output.x), oh = static_cast<int>(c.output.y);
        Target clipped(ow, oh), whole(ow, oh);
        // A texture belongs to the renderer that made it, so each target needs its own copy of the
        // same noise.
        auto texA = noise(clipped.renderer.get(), c.texW, c.texH, GetParam());
        auto texB = noise(whole.renderer.get(), c.texW, c.texH, GetParam());
        const eng::Color background{0.1f, 0.2f, 0.3f, 1};

        clipped.painter.begin(c.output, background);
        clipped.painter.texture(texA.get(), Affine2::trs(c.position, c.degrees, c.scale), {0, 0},
                                {static_cast<float>(c.texW), static_cast<float>(c.texH)}, {1, 1, 1, 1});
        clipped.painter.end();
        // SDL may hold drawing back in a batch, and `pixels` reads the surface directly, so the
        // batch must be run first.
        SDL_RenderFlush(clipped.renderer.get());

        whole.painter.begin(c.output, background);
        drawWhole(whole, texB.get(), c);
        whole.painter.end();
        SDL_RenderFlush(whole.renderer.get());

        EXPECT_EQ(differing(clipped.pixels(), whole.pixels()), 0);
    }
}

TEST_P(ClippedPicture, InsideAMaskGivesTheFrameOfAWholeDraw) {
    Target clipped(1136, 640), whole(1136, 640);
    auto texA = noise(clipped.renderer.get(), 770, 64, GetParam());
    auto texB = noise(whole.renderer.get(), 770, 64, GetParam());
    const Case c{"strip under a mask", 770, 64, {1500.5f, 0}, 0, {2, 2}};
    // Both targets get the same mask before either picture is drawn, so the way of drawing stays
    // the only difference.
    for (Target* t : {&clipped, &whole}) {
        t->painter.begin({1136, 640}, {0, 0, 0, 1});
        t->painter.pushClip(Affine2::trs({-100, 0}, 0, {1, 1}), {400, 300});
    }
    clipped.painter.texture(texA.get(), Affine2::trs(c.position, 0, c.scale), {0, 0}, {770, 64}, {1, 1, 1, 1});
    drawWhole(whole, texB.get(), c);
    for (Target* t : {&clipped, &whole}) {
        // The mask is taken off before the frame ends, pairing each `pushClip` with one `popClip`.
        t->painter.popClip();
        t->painter.end();
        SDL_RenderFlush(t->renderer.get());
    }
    EXPECT_EQ(differing(clipped.pixels(), whole.pixels()), 0);
}

// The window's own renderer (OpenGL on a virtual display) gives the frame of a whole draw too.
TEST_P(ClippedPicture, OnTheWindowsRendererGivesTheFrameOfAWholeDraw) {
    // A machine without Xvfb skips the test, but an Xvfb that is present and will not start fails
    // it.
    if (test_support::VirtualDisplay::findXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed";
    test_support::VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(error)) << error;
    // Video starts only once the virtual display is running, because SDL connects to a display at
    // this point.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the textures, renderer and window before the video subsystem is
        // shut down below.
        eng::sdl::Window window(SDL_CreateWindow("clip", 0, 0, 1136, 640, SDL_WINDOW_HIDDEN));
        ASSERT_TRUE(window) << SDL_GetError();
        eng::sdl::Renderer renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!renderer) GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
        eng::TextRenderer text(renderer.get(), {});
        eng::Painter painter(renderer.get(), text);
        const std::vector<Case> cases{
            {"street strip doubled, scrolled left", 770, 64, {2000.3f, 100}, 0, {2, 2}},
            {"street strip doubled, scrolled right", 770, 64, {-2100.6f, -200.25f}, 0, {2, 2}},
            {"tall picture across top and bottom", 40, 2000, {0.4f, 10.7f}, 0, {1.5f, 1.5f}},
            {"mirrored across the left edge", 900, 60, {-700.5f, 50}, 0, {-2, 2}},
            {"a third larger, partly outside", 999, 90, {600.1f, 0}, 0, {1.3333f, 1.3333f}},
            {"wholly outside", 200, 200, {-900, 0}, 0, {1, 1}},
            {"turned and wholly outside", 200, 200, {0, -700}, 45, {1, 1}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // One texture serves both frames here, since the same renderer draws them one after
            // the other.
            auto tex = noise(renderer.get(), c.texW, c.texH, GetParam());
            EXPECT_EQ(differing(frameOf(renderer.get(), painter, tex.get(), c, true),
                                frameOf(renderer.get(), painter, tex.get(), c, false)),
                      0);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Runs each test once per scale mode. Linear scaling blends neighbouring texels, so there a cut
// also has to keep the texels just beyond the visible edge.
INSTANTIATE_TEST_SUITE_P(ScaleModes, ClippedPicture, ::testing::Values(SDL_ScaleModeNearest, SDL_ScaleModeLinear),
                         [](const auto& info) { return info.param == SDL_ScaleModeNearest ? "Nearest" : "Linear"; });

} // namespace
