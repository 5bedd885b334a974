// What a frame of the game costs on the offscreen software painter, against a frame that draws one
// full-screen picture.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/against_floor.h"
#include "bench/game_boot.h"
#include "engine/object/game_object.h"
#include "engine/render/painter.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/resources.h"

namespace {

// The floor: a software surface of the canvas size, cleared and given one full-screen picture.
class FullScreenPicture {
public:
    FullScreenPicture()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
          text_(renderer_.get(), {}),
          painter_(renderer_.get(), text_) {
        const std::string file = std::string(GAME_CONTENT_DIR) + "/game1/bg/scene4.png";
        eng::sdl::Surface picture(IMG_Load(file.c_str()));
        if (picture) texture_.reset(SDL_CreateTextureFromSurface(renderer_.get(), picture.get()));
        if (texture_) SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    }
    bool draw() {
        if (!texture_) return false;
        painter_.begin({1136, 640}, {0, 0, 0, 1});
        painter_.texture(texture_.get(), {}, {0, 0}, {1136, 640}, {1, 1, 1, 1});
        painter_.end();
        SDL_RenderFlush(renderer_.get());
        return true;
    }

private:
    eng::sdl::Surface surface_;
    eng::sdl::Renderer renderer_;
    eng::TextRenderer text_;
    eng::Painter painter_;
    eng::sdl::Texture texture_;
};

int objectsUnder(const eng::GameObject& o) {
    int n = 1;
    for (int i = 0; i < o.childCount(); ++i) n += objectsUnder(*o.child(i));
    return n;
}

double smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double largest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void frameAgainstPicture(benchmark::State& state, GameBoot& game) {
    FullScreenPicture floor;
    runAgainstFloor(
        state,
        [&] {
            game.frame();
            return true;
        },
        [&] { return floor.draw(); });
}

// Seven timed repetitions of a frame benchmark, shown as min, median and max in milliseconds.
void sevenTimedFrames(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->Repetitions(7)
        ->ComputeStatistics("min", smallest)
        ->ComputeStatistics("max", largest)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

// The town street (scene4), as the game resumes in it.
void BM_RenderFrameTownStreet(benchmark::State& state) {
    GameBoot game;
    if (!game.drawing()) return state.SkipWithError("no offscreen painter");
    game.enterRoom(4);
    frameAgainstPicture(state, game);
}
BENCHMARK(BM_RenderFrameTownStreet)->Apply(sevenTimedFrames);

// The busiest room (the quay, scene30), its scrolling content copied nine times more, each copy one
// strip further along: ten times the objects, most of them off the screen.
void BM_RenderFrameTenfoldRoom(benchmark::State& state) {
    GameBoot game;
    if (!game.drawing()) return state.SkipWithError("no offscreen painter");
    game.enterRoom(30);
    eng::GameObject* town = game.engine().world().find("Canvas_scene/PanelRoot/scene30/town");
    if (!town) return state.SkipWithError("the quay is not open");
    const int originals = town->childCount();
    constexpr float kStrip = 2400;
    for (int copy = 1; copy < 10; ++copy)
        for (int i = 0; i < originals; ++i) {
            eng::GameObject* clone = eng::Resources::instantiate(*town->child(i), town);
            const eng::Vec3 p = town->child(i)->transform().localPosition();
            clone->transform().setLocalPosition({p.x + kStrip * static_cast<float>(copy), p.y, p.z});
        }
    game.frames(5);
    frameAgainstPicture(state, game);
    state.counters["room_objects"] = objectsUnder(*town->parent());
}
BENCHMARK(BM_RenderFrameTenfoldRoom)->Apply(sevenTimedFrames);

} // namespace
