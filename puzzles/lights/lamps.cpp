/*
 * Flips a named lamp picture under the lit root and, if given, the unlit root. Each is inverted
 * from its own state, so the pair stays opposite only if it started so.
 */
#include "puzzles/lights/lamps.h"

#include "core/util/DesignerFault.h"
#include "core/util/Util.h"

namespace lamps {

void toggle(const eng::Component& grid, eng::GameObject* litRoot, eng::GameObject* unlitRoot, const std::string& name) {
    eng::GameObject* on = litRoot ? litRoot->findChild(name) : nullptr;
    if (on) {
        Util::SetActive(on, !on->activeSelf());
    } else {
        designerFault(grid, "no lamp \"" + name + "\" to switch");
    }
    if (eng::GameObject* off = unlitRoot ? unlitRoot->findChild(name) : nullptr) Util::SetActive(off, !off->activeSelf());
}

} // namespace lamps
