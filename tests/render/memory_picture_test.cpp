/*
 * Registers PNG bytes held in memory under picture names and checks, in a captured frame, that
 * good bytes draw as the picture and spoilt ones as a flat box, while data that is no PNG is
 * refused outright.
 */
#include <fstream>
#include <iterator>

#include "engine/ui/sprite.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

class MemoryPicture : public RenderFixture {};

TEST_F(MemoryPicture, ADownloadedPictureIsDrawnFromItsBytesAndBrokenBytesDrawABox) {
    writePng(content_, "scratch/green", {0, 255, 0, 255});
    std::ifstream in(content_ / "scratch/green.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(eng::Sprites::putPng("moregames/icon1", bytes));
    // The first 33 bytes are the 8 byte PNG signature and the 25 byte header chunk, enough to be
    // accepted although the picture cannot be decoded later.
    std::string broken = bytes.substr(0, 33) + std::string(40, '\x5a'); // header kept, data spoilt
    ASSERT_TRUE(eng::Sprites::putPng("moregames/icon2", broken));
    EXPECT_FALSE(eng::Sprites::putPng("moregames/icon3", "GIF89a not a png at all........"));

    auto* c = canvas("Canvas_ui");
    image(c, "icon", {-200, 0}, {100, 100}, {1, 1, 1, 1}, "moregames/icon1");
    image(c, "spoilt", {200, 0}, {100, 100}, {0.2f, 0.2f, 0.6f, 1}, "moregames/icon2");
    const auto shot = presenter_->capture();
    EXPECT_TRUE(isColour(at(shot, {-200, 0}), 0, 255, 0)) << str(at(shot, {-200, 0}));
    EXPECT_TRUE(isColour(at(shot, {245, 45}), 51, 51, 153)) << "a flat box in its place";
}

} // namespace
} // namespace render_test
