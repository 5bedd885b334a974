// Decoded pictures live as long as something in the world shows them, plus a few recent ones.
#include <fstream>

#include "engine/render/image_cache.h"
#include "engine/scene/resources.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

// Bigger than the bound of recently drawn pictures kept unused.
constexpr int kBigW = 2048, kBigH = 1100;
// Here 2048 × 1100 pixels at 4 bytes come to 9,011,200 bytes. If kRecentBytes grew to that size or
// beyond, an unused big picture could stay within the allowance, and the tests that expect it to
// be dropped would no longer prove anything, so the build stops instead.
static_assert(size_t{kBigW} * kBigH * 4 > eng::ImageCache::kRecentBytes);

class PictureCache : public RenderFixture {
protected:
    // A scene of one canvas showing these pictures, each in an image of its own.
    void writeScene(const std::string& name, const std::vector<std::string>& pictures) {
        nlohmann::json images = nlohmann::json::array();
        for (const auto& p : pictures)
            images.push_back(
                {{"name", p}, {"transform", {{"size", {200, 200}}}}, {"components", {{{"type", "Image"}, {"sprite", p}}}}});
        // nlohmann::json turns a braced list of pairs that start with strings into an object. The
        // additional braces around a component or the canvas therefore make an array holding one
        // object; dropping a pair changes the shape of the scene.
        nlohmann::json doc = {{"roots",
                               {{{"name", "Canvas_scene"},
                                 {"transform", {{"size", {1136, 640}}}},
                                 {"components", {{{"type", "Canvas"}}}},
                                 {"children", images}}}}};
        std::filesystem::create_directories(content_ / "scenes");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before visit() loads it.
        std::ofstream(content_ / "scenes" / (name + ".json")) << doc.dump();
    }
    // Draws once after loading, so that the presenter has gone through the new scene before a test
    // asks which pictures it holds.
    void visit(const std::string& scene) {
        harness_->loadScene(scene);
        presenter_->render();
    }
};

TEST_F(PictureCache, AScenesPicturesAreFreedOnceTheSceneIsGoneButSmallRecentOnesStay) {
    writePng(content_, "pics/streetA", {200, 0, 0, 255}, kBigW, kBigH);
    writePng(content_, "pics/streetB", {0, 200, 0, 255}, kBigW, kBigH);
    // The default 8 × 8 size makes this 256 bytes of pixels, little enough to stay within the
    // recent allowance that the streets exceed.
    writePng(content_, "pics/button", {0, 0, 200, 255});
    writeScene("roomA", {"pics/streetA", "pics/button"});
    writeScene("roomB", {"pics/streetB"});

    visit("roomA");
    EXPECT_TRUE(presenter_->holdsPicture("pics/streetA"));
    EXPECT_TRUE(presenter_->holdsPicture("pics/button"));
    // Measured while roomA is on show, as the cost of one street and the button. Both streets have
    // the same dimensions, so it serves for roomB as well.
    const size_t oneRoom = presenter_->pictureBytes();

    visit("roomB");
    EXPECT_FALSE(presenter_->holdsPicture("pics/streetA")) << "kept after its scene was unloaded";
    EXPECT_TRUE(presenter_->holdsPicture("pics/streetB"));
    EXPECT_TRUE(presenter_->holdsPicture("pics/button")) << "a small recent picture is kept";

    // Going back and forth does not add up.
    for (int i = 0; i < 3; ++i) {
        visit("roomA");
        visit("roomB");
    }
    // Counting 4 bytes a pixel, two streets and the button take 18,022,656 bytes. The limit is one
    // room, 9,011,456, plus less than 9,011,200, so holding both streets at once would fail here.
    EXPECT_LE(presenter_->pictureBytes(), oneRoom + eng::ImageCache::kRecentBytes);
    const auto shot = presenter_->capture();
    EXPECT_TRUE(isColour(at(shot, {0, 0}), 0, 200, 0)) << "the room's own picture still draws";
}

// Both pictures are too big for the recent allowance, so only an object that still exists can keep
// one. That separates a destroyed owner from a hidden one.
TEST_F(PictureCache, FreeingUnusedResourcesDropsPicturesOfDestroyedObjectsOnly) {
    writePng(content_, "pics/closeup", {200, 0, 0, 255}, kBigW, kBigH);
    writePng(content_, "pics/parked", {0, 200, 0, 255}, kBigW, kBigH);
    auto* c = canvas("Canvas_scene");
    auto* closeup = image(c, "closeup", {0, 0}, {300, 300}, {1, 1, 1, 1}, "pics/closeup");
    auto* parked = image(c, "parked", {0, 0}, {300, 300}, {1, 1, 1, 1}, "pics/parked");
    presenter_->render();
    ASSERT_TRUE(presenter_->holdsPicture("pics/closeup"));
    ASSERT_TRUE(presenter_->holdsPicture("pics/parked"));

    // The object has to be gone before the unload two statements below, hence the immediate form.
    // closeup dangles from here on and must not be used again.
    world().destroyImmediate(&closeup->gameObject());
    parked->gameObject().setActive(false); // hidden, not gone: it may show again
    eng::Resources::unloadUnused();
    EXPECT_FALSE(presenter_->holdsPicture("pics/closeup"));
    EXPECT_TRUE(presenter_->holdsPicture("pics/parked"));

    parked->gameObject().setActive(true);
    const auto shot = presenter_->capture();
    EXPECT_TRUE(isColour(at(shot, {0, 0}), 0, 200, 0));
}

TEST_F(PictureCache, PicturesDecodedAheadAreTheOnesDrawn) {
    writePng(content_, "home/bg", {10, 120, 200, 255}, 64, 64);
    writePng(content_, "home/button", {200, 120, 10, 255});
    // Four paths go in and two have a file, so two entries come back; the others are left out
    // rather than returned as failed pictures.
    auto decoding = eng::ImageCache::decodeAhead({"home/bg", "home/button", "home/not_there", ""});
    ASSERT_EQ(decoding.pictures.size(), 2u) << "only paths with a picture file";
    for (auto& [path, picture] : decoding.pictures) picture.wait();
    // Read already: gone from the disk, they are still there to draw.
    std::filesystem::remove(content_ / "home/bg.png");
    std::filesystem::remove(content_ / "home/button.png");
    // A software renderer on a small surface needs no window. The surface is declared before the
    // renderer and the renderer before the cache, so destruction runs in reverse and nothing
    // outlives what it draws on.
    eng::sdl::Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    eng::sdl::Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    eng::ImageCache cache(renderer.get());
    cache.adopt(std::move(decoding));
    // With both files deleted, a picture found here can only have come from the adopted batch.
    EXPECT_NE(cache.get("home/bg"), nullptr);
    EXPECT_NE(cache.get("home/button"), nullptr);
    EXPECT_EQ(cache.get("home/not_there"), nullptr);
}

TEST_F(PictureCache, APainterOpenedWithItsFirstPicturesDrawsThem) {
    writePng(content_, "home/bg", {10, 120, 200, 255}, 64, 64);
    eng::PresenterOptions options;
    options.firstPictures = {"home/bg", "home/not_there"};
    // The fixture's presenter is closed before its replacement opens on the same engine, so
    // world() and the helpers go on working unchanged.
    presenter_.reset();
    presenter_ = eng::Presenter::openOffscreen(harness_->engine(), options);
    ASSERT_TRUE(presenter_);
    auto* c = canvas("Canvas_ui");
    image(c, "bg", {-200, 0}, {200, 200}, {1, 1, 1, 1}, "home/bg");
    image(c, "missing", {200, 0}, {100, 60}, {0.2f, 0.2f, 0.6f, 1}, "home/not_there");
    const auto shot = presenter_->capture();
    EXPECT_TRUE(isColour(at(shot, {-200, 0}), 10, 120, 200));
    // The box is 100 × 60 around (200, 0), so it spans x 150 to 250 and y -30 to 30, and (155, 25)
    // lies just inside a corner. The expected colour is the image's own: 0.2 × 255 = 51 and 0.6 ×
    // 255 = 153.
    EXPECT_TRUE(isColour(at(shot, {155, 25}), 51, 51, 153)) << "a missing picture is still a flat box";
}

} // namespace
TEST_F(PictureCache, APresenterLeftBehindByItsEngineDoesNothingWhenTheNextOneFreesResources) {
    writePng(content_, "pics/button", {0, 0, 200, 255});
    writeScene("roomA", {"pics/button"});
    visit("roomA");
    harness_->restart(); // a new engine; the presenter still names the old one
    harness_->loadScene("roomA");
    eng::Resources::unloadUnused(); // would reach the old engine's world
    presenter_.reset();             // nor may its closing touch the old engine
    // There is nothing to compare: getting this far without a crash is the result.
    SUCCEED();
}

} // namespace render_test
