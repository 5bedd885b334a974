/*
 * Converts points between screen pixels and canvas units through one uniform scale.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

namespace eng {

// The smaller ratio lets the whole canvas fit: 2272 by 640 gives min(2, 1) = 1.
float Canvas::scaleFactor(Vec2 screen) { return std::min(screen.x / kWidth, screen.y / kHeight); }

Vec2 Canvas::screenToCanvas(Vec2 p, Vec2 screen) {
    const float s = scaleFactor(screen);
    // A screen without area would mean dividing by zero.
    if (s <= 0) return {};
    return {(p.x - screen.x * 0.5f) / s, (screen.y * 0.5f - p.y) / s};
}

Vec2 Canvas::canvasToScreen(Vec2 p, Vec2 screen) {
    const float s = scaleFactor(screen);
    return {screen.x * 0.5f + p.x * s, screen.y * 0.5f - p.y * s};
}

} // namespace eng
