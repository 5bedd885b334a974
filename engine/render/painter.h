#pragma once
#include <string>
#include <vector>

#include "engine/object/math.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/text.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// Draws in canvas units (1136 by 640, origin at the centre, y up) onto the letterboxed part of the
// output. Quads are given in an object's local space (a centre and a size) plus its world matrix.
class Painter {
public:
    Painter(SDL_Renderer* renderer, TextRenderer& text);

    // Starts a frame on an output of that many pixels: clears it black, fills the canvas area with
    // the background colour and clips to it.
    void begin(Vec2 outputPixels, Color background);
    void end();

    float scale() const { return scale_; }
    Vec2 toScreen(Vec2 canvas) const;

    // Narrows the drawing area to the screen box of a rect (a mask's) until the matching popClip.
    void pushClip(const Affine2& world, Vec2 size);
    void popClip();

    void fillQuad(const Affine2& world, Vec2 centre, Vec2 size, Color color);
    void outline(const Affine2& world, Vec2 size, Color color, float thickness);
    // Draws only the part of the picture inside the drawing area, with the pixels a whole draw
    // would give; nothing when none of it shows.
    void texture(SDL_Texture* tex, const Affine2& world, Vec2 centre, Vec2 size, Color tint);
    // Whether any of a quad can show inside the drawing area (its screen box, a pixel wider).
    bool visible(const Affine2& world, Vec2 centre, Vec2 size) const;
    // Coloured runs laid out in a rect of that size centred on the local origin; alignment 0..8
    // row-major from the upper left; wrapped to the rect width when wrap is set.
    void text(const std::vector<Text::Run>& runs, int fontSize, int alignment, const Affine2& world, Vec2 rect,
              bool wrap = true);

private:
    // The drawing area as it is now, in output pixels.

    SDL_Renderer* renderer_;
    TextRenderer& text_;
    Vec2 output_{};
    float scale_ = 1;
    bool software_ = false;       // SDL's software renderer, which works on whole pixels
    SDL_Rect area_{};             // the drawing area
    std::vector<SDL_Rect> clips_; // the areas to go back to
};

// What an overlay gets to draw with, in canvas units.
class OverlayPainter {
public:
    explicit OverlayPainter(Painter& p) : p_(p) {}

    // The whole canvas.
    void fillRect(Color color);
    void fillRect(Vec2 centre, Vec2 size, Color color);
    // One line (or several, at '\n') centred on the position.
    void text(const std::string& s, int fontSize, Color color, Vec2 position);

private:
    Painter& p_;
};

} // namespace eng
