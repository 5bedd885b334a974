#include "core/panels/SceneOnlyOne.h"

#include "engine/time/engine.h"

ENG_REGISTER(SceneOnlyOne);

void SceneOnlyOne::update() {
    const int count = gameObject().childCount();
    if (count == 0) return;
    if (count == 1) {
        old = gameObject().child(0);
        return;
    }
    auto& world = eng::Engine::current().world();
    eng::GameObject* first = gameObject().child(0);
    eng::GameObject* remembered = old.get();
    if (remembered && remembered->parent() == &gameObject()) world.destroy(remembered);
    // The count is read before the deferred removal, so the first child goes as well.
    if (count != 1 && first != remembered) world.destroy(first);
}
