#pragma once
#include <string>

#include "engine/object/game_object.h"

// Lamps of the light grids: a lamp is lit while its picture under the lit root is shown.
namespace lamps {

inline bool lit(const eng::GameObject* litRoot, const std::string& name) {
    const eng::GameObject* l = litRoot ? litRoot->findChild(name) : nullptr;
    return l && l->activeSelf();
}

// Flips the picture named `name` under each root given; `grid` is the light grid that asks, named
// when its lit root has no such lamp.
void toggle(const eng::Component& grid, eng::GameObject* litRoot, eng::GameObject* unlitRoot, const std::string& name);

} // namespace lamps
