#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/math.h"
#include "engine/render/painter.h"

union SDL_Event;

namespace eng {

class Engine;

struct PresenterOptions {
    std::string title = "Detective";
    int width = 1136; // window (or offscreen surface) size in pixels
    int height = 640;
    std::filesystem::path font;   // empty: the CJK font found on the system
    Color background{0, 0, 0, 1}; // behind the canvases, inside the letterbox
    // Pictures (resource paths) the first frames will draw: decoded while the window opens.
    std::vector<std::string> firstPictures;
    // Work to start on other threads once the video system is up (a window only). Threads started
    // before it make its set-up slower: the input method reads its tables a character at a time,
    // taking a lock per character once a process has a second thread.
    std::function<void()> onVideoReady;
};

// Pixels read back from a drawn frame: RGBA, rows from the top.
struct Snapshot {
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    static_assert(sizeof(Pixel) == 4);
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    bool empty() const { return pixels.empty(); }
    Pixel at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// Shows the world: the 1136 by 640 canvas space letterboxed into a window (or an offscreen software
// surface), mouse input as touches in canvas units, screenshots, and overlays drawn over everything.
// Destroy it before its engine.
class Presenter {
public:
    enum class PointerPhase { Down, Move, Up };
    using PointerHandler = std::function<void(PointerPhase, Vec2)>;
    using Overlay = std::function<void(OverlayPainter&)>;

    // A resizable window that pumps its events in the engine's input phase and draws and shows a
    // frame in its render phase. Null, with a message, when no window can open (no display).
    static std::unique_ptr<Presenter> openWindow(Engine& engine, PresenterOptions options = {});
    // Draws on demand (render, capture) into a software surface: needs no display and gives the
    // same pixels on every machine with the same font.
    static std::unique_ptr<Presenter> openOffscreen(Engine& engine, PresenterOptions options = {});
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    bool hasWindow() const;
    // The drawn size in pixels.
    Vec2 outputSize() const;

    // Left button down, motion while held and up, in canvas units.
    void setPointerHandler(PointerHandler handler);
    int addOverlay(Overlay overlay);
    void removeOverlay(int id);

    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    // Draws the frame (and shows it in the window).
    void render();
    // Draws the frame and reads it back.
    Snapshot capture();
    // A PNG of the frame; false, with a message, when it cannot be written.
    bool saveScreenshot(const std::filesystem::path& file);

    const std::filesystem::path& fontPath() const;
    // Bytes of decoded pictures held. Pictures no live object shows are freed after each scene load
    // and whenever the game frees unused resources, but for a few recently drawn ones.
    size_t pictureBytes() const;
    bool holdsPicture(std::string_view resourcePath) const;

private:
    struct State;
    Presenter(Engine& engine, std::unique_ptr<State> state);
    void draw();
    void pointer(PointerPhase phase, int x, int y);

    Engine& engine_;
    std::weak_ptr<const void> engineAlive_; // a presenter left behind by its engine does nothing
    std::unique_ptr<State> s_;
    PointerHandler onPointer_;
    std::vector<std::pair<int, Overlay>> overlays_;
    int nextOverlay_ = 1;
    std::vector<int> systems_;
    int sceneListener_ = 0;
    int unloadListener_ = 0;
    bool held_ = false;
    Vec2 lastPointer_{};
};

} // namespace eng
