#pragma once
#include "engine/object/game_object.h"

namespace eng {

// The root of a UI layer. Canvas units are 1136 by 640 with the origin at the centre; higher sort
// orders draw (and take pointer hits) above lower ones.
class Canvas : public Component {
public:
    static constexpr float kWidth = 1136;
    static constexpr float kHeight = 640;

    int sortOrder = 0;

    static void reflect(Reflect<Canvas>& r) { r.field("sortOrder", &Canvas::sortOrder); }

    // Uniform scale from canvas units to a screen of that size in pixels (letterboxed).
    static float scaleFactor(Vec2 screenPixels);
    // Screen pixels (origin top left, y down) to canvas units (origin centre, y up), and back.
    static Vec2 screenToCanvas(Vec2 screenPoint, Vec2 screenPixels);
    static Vec2 canvasToScreen(Vec2 canvasPoint, Vec2 screenPixels);
};

} // namespace eng
