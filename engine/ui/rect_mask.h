#pragma once
#include "engine/object/game_object.h"

namespace eng {

// Clips its children to its rect: outside it they are not drawn and take no pointer hits (a scroll
// list's viewport, for instance).
class RectMask2D : public Component {
public:
    static void reflect(Reflect<RectMask2D>&) {}
};

} // namespace eng
