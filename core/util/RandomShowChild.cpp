/*
 * Hides every direct child before activating the drawn one, so children left active in the scene
 * do not stay visible beside it.
 */
#include "core/util/RandomShowChild.h"

#include "engine/base/random.h"

ENG_REGISTER(RandomShowChild);

void RandomShowChild::start() {
    const int count = gameObject().childCount();
    for (int i = 0; i < count; ++i) gameObject().child(i)->setActive(false);
    if (count == 0) return;
    if (eng::GameObject* c = gameObject().child(eng::Random::range(0, count))) c->setActive(true);
}
