#pragma once
#include <string>

#include "engine/object/game_object.h"

namespace eng {

// Base of everything drawn on a canvas: a colour (alpha included) and whether it takes pointer hits.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    static void reflect(Reflect<Graphic>& r) {
        r.field("color", &Graphic::color);
        r.field("raycastTarget", &Graphic::raycastTarget);
    }

    Color getColor() const { return color; }
    void setColor(Color c) { color = c; }
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
};

} // namespace eng
