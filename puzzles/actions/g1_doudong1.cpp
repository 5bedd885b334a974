/*
 * Shakes one object and finishes the step through onOpen when the last loop ends.
 */
#include "puzzles/actions/g1_doudong1.h"

#include <algorithm>

#include "core/util/DesignerFault.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"

ENG_REGISTER(g1_doudong1);

void g1_doudong1::reflect(eng::Reflect<g1_doudong1>& r) {
    r.base<baseGuizi>();
    r.field("tr", &g1_doudong1::tr);
    r.field("time", &g1_doudong1::time);
}

void g1_doudong1::awake() {
    baseGuizi::awake();
    eng::GameObject* target = tr.get();
    // Without a target no tween starts, so the step never completes from here.
    if (!target) return designerFault(*this, "\"" + gameObject().name() + "\" has nothing to shake");
    eng::Tweens::shake(*target, 1.0, 2, 10).loops(std::max(time, 1)).onComplete(eng::owned(this, [this] { onOpen(); }));
}
