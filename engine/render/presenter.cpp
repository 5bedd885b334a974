/*
 * Connects an engine to SDL: it opens a window or an offscreen software surface, feeds SDL events
 * to the engine and draws the world with overlays on top. Both open functions fill a State, call
 * finish() once its renderer exists and hand it to the private constructor. A windowed presenter
 * then runs through two engine systems, while an offscreen one draws when render() or capture() is
 * called. Both of those go through draw(), so a screenshot shows what a frame would. Registered
 * callbacks hold the presenter's raw address, so it must take them back when it goes.
 */
#include "engine/render/presenter.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/base/file_write.h"
#include "engine/base/log.h"
#include "engine/render/image_cache.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/sdl_libraries.h"
#include "engine/render/world_drawer.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"

namespace eng {

struct Presenter::State {
    PresenterOptions options;
    bool videoStarted = false;
    sdl::Window window;
    sdl::Surface surface;
    sdl::Renderer renderer;
    std::unique_ptr<ImageCache> images;
    ImageCache::Decoding firstPictures;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<Painter> painter;

    // Reset by hand because the video system has to be quit last, and the members would otherwise
    // outlive this body. The order follows use: the painter refers to the text renderer, text and
    // images use the renderer, and that draws into the window or the surface.
    ~State() {
        painter.reset();
        text.reset();
        images.reset();
        renderer.reset();
        window.reset();
        surface.reset();
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Needs the renderer in place, and moves firstPictures into the cache, so it runs once per
    // State.
    void finish() {
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        images = std::make_unique<ImageCache>(renderer.get());
        images->adopt(std::move(firstPictures));
        text = std::make_unique<TextRenderer>(renderer.get(), options.font);
        painter = std::make_unique<Painter>(renderer.get(), *text);
    }
};

namespace {

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL falls back to drivers that show nothing when there is no display; those count as none
// unless asked for by name.
bool invisibleDriver() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return (driver == "offscreen" || driver == "dummy") && !envSet("SDL_VIDEODRIVER");
}

} // namespace

std::unique_ptr<Presenter> Presenter::openWindow(Engine& engine, PresenterOptions options) {
    auto s = std::make_unique<State>();
    s->options = std::move(options);
    // Tested before SDL starts, so there is no video set-up to undo. Naming a driver in
    // SDL_VIDEODRIVER skips the test.
    if (!envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
        Log::error("cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // Set at once, so that each early return below quits the video system through ~State.
    s->videoStarted = true;
    sdl::openLibrariesAhead();
    if (s->options.onVideoReady) s->options.onVideoReady();
    s->firstPictures = ImageCache::decodeAhead(s->options.firstPictures);
    if (invisibleDriver()) {
        Log::error(std::string("cannot open a window: no display (SDL found only the \"") + SDL_GetCurrentVideoDriver() +
                   "\" driver)");
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it comes before finish(); "1" asks for
    // linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    s->window.reset(SDL_CreateWindow(s->options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     s->options.width, s->options.height, SDL_WINDOW_RESIZABLE));
    if (!s->window) {
        Log::error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    s->renderer.reset(SDL_CreateRenderer(s->window.get(), -1, 0));
    if (!s->renderer) {
        Log::error(std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    s->finish();
    std::unique_ptr<Presenter> p(new Presenter(engine, std::move(s)));
    // The systems capture the raw address, which stays the same when the unique_ptr moves to the
    // caller. The destructor needs their ids.
    p->systems_.push_back(engine.addSystem(Engine::Phase::Input, [raw = p.get()] { raw->pumpEvents(); }));
    p->systems_.push_back(engine.addSystem(Engine::Phase::Render, [raw = p.get()] { raw->render(); }));
    return p;
}

std::unique_ptr<Presenter> Presenter::openOffscreen(Engine& engine, PresenterOptions options) {
    auto s = std::make_unique<State>();
    s->options = std::move(options);
    // Sizes below 1 are raised to 1, so 0 by 0 gives a single pixel.
    s->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, s->options.width), std::max(1, s->options.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
    s->firstPictures = ImageCache::decodeAhead(s->options.firstPictures);
    // A failed surface leaves the renderer null too, so one test reports either failure.
    if (s->surface) s->renderer.reset(SDL_CreateSoftwareRenderer(s->surface.get()));
    if (!s->renderer) {
        Log::error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    s->finish();
    return std::unique_ptr<Presenter>(new Presenter(engine, std::move(s)));
}

Presenter::Presenter(Engine& engine, std::unique_ptr<State> state)
    : engine_(engine), engineAlive_(engine.lifetime()), s_(std::move(state)) {
    // Shared by both listeners. The one in Resources is registered without the engine, so a call
    // may come after the engine is gone; the weak pointer is asked before the world is touched.
    auto release = [this] {
        if (!engineAlive_.expired()) s_->images->releaseUnused(engine_.world());
    };
    sceneListener_ = engine_.scenes().onSceneLoaded([release](const std::string&) { release(); });
    unloadListener_ = Resources::onUnloadUnused(release);
}

Presenter::~Presenter() {
    // Taken back in any case, because this registration is not tied to the engine. The rest goes
    // through engine_, a reference that dangles once the engine is gone.
    Resources::removeUnloadListener(unloadListener_);
    if (engineAlive_.expired()) return;
    for (int id : systems_) engine_.removeSystem(id);
    engine_.scenes().removeListener(sceneListener_);
}

size_t Presenter::pictureBytes() const { return s_->images->bytes(); }

bool Presenter::holdsPicture(std::string_view resourcePath) const { return s_->images->holds(resourcePath); }

bool Presenter::hasWindow() const { return s_->window != nullptr; }

Vec2 Presenter::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s_->renderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

const std::filesystem::path& Presenter::fontPath() const { return s_->text->fontPath(); }

void Presenter::setPointerHandler(PointerHandler handler) { onPointer_ = std::move(handler); }

int Presenter::addOverlay(Overlay overlay) {
    // Ids count up and are not reused, so an old id cannot remove a newer overlay.
    const int id = nextOverlay_++;
    overlays_.emplace_back(id, std::move(overlay));
    return id;
}

void Presenter::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

void Presenter::pumpEvents() {
    if (!s_->window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void Presenter::pointer(PointerPhase phase, int x, int y) {
    Vec2 screen = outputSize();
    if (s_->window) {
        int w = 0, h = 0;
        // Mouse events come in window units, which can differ from output pixels on a high-density
        // display, so the window's size is the one to convert with.
        SDL_GetWindowSize(s_->window.get(), &w, &h);
        screen = {static_cast<float>(w), static_cast<float>(h)};
    }
    lastPointer_ = Canvas::screenToCanvas({static_cast<float>(x), static_cast<float>(y)}, screen);
    if (onPointer_) onPointer_(phase, lastPointer_);
}

// held_ pairs the presses: a Down is reported only when none is held, a Move or Up only while one
// is.
void Presenter::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: engine_.requestQuit(); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine_.requestQuit();
        // Comes before focus(false) below, so the press ends before the engine hears of the loss.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && held_) {
            // A press cut off by losing the window ends where it was.
            held_ = false;
            if (onPointer_) onPointer_(PointerPhase::Up, lastPointer_);
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.focus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_.focus(false);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_.pause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine_.pause(false);
        break;
    // A phone sends the app to the background and brings it back.
    case SDL_APP_WILLENTERBACKGROUND: engine_.pause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine_.pause(false); break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT || held_) break;
        held_ = true;
        pointer(PointerPhase::Down, e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (held_) pointer(PointerPhase::Move, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        // If a focus loss has already sent the Up, held_ is false and the real release is ignored,
        // so a Down gets just one Up.
        if (e.button.button != SDL_BUTTON_LEFT || !held_) break;
        held_ = false;
        pointer(PointerPhase::Up, e.button.x, e.button.y);
        break;
    case SDL_TEXTINPUT:
        if (InputField* field = InputField::editing(engine_)) field->type(e.text.text);
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) InputField::submit(engine_);
        if (e.key.keysym.sym == SDLK_BACKSPACE)
            if (InputField* field = InputField::editing(engine_)) field->erase();
        break;
    default: break;
    }
}

void Presenter::draw() {
    Painter& p = *s_->painter;
    p.begin(outputSize(), s_->options.background);
    WorldDrawer(p, *s_->images).draw(engine_.world());
    OverlayPainter overlay(p);
    for (size_t i = 0; i < overlays_.size(); ++i) {
        // A copy, because an overlay may add or remove overlays while it runs, which can move or
        // destroy the stored function. The loop goes by index and rereads the size for the same
        // reason.
        auto fn = overlays_[i].second;
        fn(overlay);
    }
    p.end();
    s_->text->endFrame();
}

void Presenter::render() {
    draw();
    // Without a window there is nothing to present; the flush makes SDL carry out its queued
    // drawing, so that the surface holds the frame.
    if (s_->window) SDL_RenderPresent(s_->renderer.get());
    else SDL_RenderFlush(s_->renderer.get());
}

Snapshot Presenter::capture() {
    // Draws anew, since the back buffer's content is undefined after a present. This draw is not
    // presented, so the window does not show it.
    draw();
    Snapshot shot;
    const Vec2 size = outputSize();
    shot.width = static_cast<int>(size.x);
    shot.height = static_cast<int>(size.y);
    shot.pixels.resize(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height));
    // RGBA32 means bytes in the order r, g, b, a on any machine, as in Snapshot::Pixel. A frame
    // 1136 wide has rows of 4544 bytes.
    if (SDL_RenderReadPixels(s_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot.pixels.data(), shot.width * 4) != 0) {
        Log::error(std::string("cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    // Blending can leave other alphas in the target, while the frame itself is opaque.
    for (auto& px : shot.pixels) px.a = 255;
    return shot;
}

namespace {
// The PNG bytes of a surface, encoded in memory so that the file is written (and checked) whole.
size_t SDLCALL appendBytes(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 SDLCALL bufferSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
// Only telling the position (the end) is served; the encoder writes straight through.
Sint64 SDLCALL seekBuffer(SDL_RWops* rw, Sint64 offset, int whence) {
    // Writes only append, so the current position and the end are both the string's size.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return bufferSize(rw);
    return SDL_SetError("the screenshot buffer cannot seek");
}
size_t SDLCALL readNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SDLCALL closeBuffer(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}
bool encodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->hidden.unknown.data1 = &out;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = bufferSize;
    rw->seek = seekBuffer;
    rw->read = readNothing;
    rw->write = appendBytes;
    rw->close = closeBuffer;
    const sdl::ImageLibrary* images = sdl::imageLibrary();
    if (!images) {
        // Nothing has taken the stream yet, so it is freed here. Below, the 1 tells the encoder to
        // close it, which runs closeBuffer and leaves the string to the caller.
        SDL_FreeRW(rw);
        return false;
    }
    return images->savePngRW(surface, rw, 1) == 0 && !out.empty();
}
} // namespace

bool Presenter::saveScreenshot(const std::filesystem::path& file) {
    Snapshot shot = capture();
    if (shot.empty()) return false;
    // The surface borrows the snapshot's pixels without copying them, so shot is declared first
    // and outlives it.
    sdl::Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(shot.pixels.data(), shot.width, shot.height, 32, shot.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32));
    std::string png;
    if (!surface || !encodePng(surface.get(), png)) {
        Log::error("cannot save the screenshot " + file.string() + ": " + SDL_GetError());
        return false;
    }
    std::string why;
    if (!writeFileWhole(file, png, why)) {
        Log::error("cannot save the screenshot " + file.string() + ": " + why);
        return false;
    }
    Log::info("screenshot saved to " + file.string());
    return true;
}

} // namespace eng
