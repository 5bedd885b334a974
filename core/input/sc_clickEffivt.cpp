/*
 * Spawns a tap effect under the UI canvas on each press, using the canvas object looked up once in
 * start().
 */
#include "core/input/sc_clickEffivt.h"

#include "core/util/DesignerFault.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

ENG_REGISTER(sc_clickEffivt);

void sc_clickEffivt::start() {
    root = eng::Engine::current().world().find("Canvas_ui");
    if (eng::GameObject* r = root.get()) canvas = r->getComponent<eng::Canvas>();
    else designerFault(*this, "sc_clickEffivt: no Canvas_ui");
}

void sc_clickEffivt::onMouseDown() {
    eng::GameObject* r = root.get();
    if (!r) return;
    // Success is remembered, so the template is checked until it has loaded once; after a failure
    // the next press tries again.
    if (!profbs) profbs = eng::Resources::json(kEffect) != nullptr;
    if (!profbs) return;
    // The effect becomes a child of the canvas object, so the pointer position is first converted
    // to that object's local space.
    const eng::Vec2 at = r->transform().toLocal(eng::Engine::current().ext<eng::PointerInput>().position());
    eng::GameObject* effect = eng::Resources::instantiate(kEffect, r);
    if (!effect) return;
    effect->transform().setLocalPosition({at.x, at.y, 0});
    showItem = effect;
}
