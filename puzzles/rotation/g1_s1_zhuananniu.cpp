/*
 * Turns a knob step by step and lights a number of lamps looked up by the current step. Click
 * advances star1, turns the knob, refreshes the lamps through change and opens at step 9. awake
 * only sets the knob's angle, so the lamps keep their scene state until the first click.
 */
#include "puzzles/rotation/g1_s1_zhuananniu.h"

#include <algorithm>

#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "puzzles/rotation/turnStep.h"

ENG_REGISTER(g1_s1_zhuananniu);

// Indexed by star1: step 4 lights one lamp, and the opening step 9 lights two.
const std::array<int, 12> g1_s1_zhuananniu::arr = {0, 7, 3, 2, 1, 0, 7, 5, 4, 2, 3, 6};

void g1_s1_zhuananniu::reflect(eng::Reflect<g1_s1_zhuananniu>& r) {
    r.base<baseGuizi>();
    r.message("Click", &g1_s1_zhuananniu::Click);
}

void g1_s1_zhuananniu::awake() {
    baseGuizi::awake();
    btn1 = gameObject().findChild("1");
    lightRoot = gameObject().findChild("lightRoot");
    if (!btn1 || !lightRoot) eng::Log::debug("knob \"" + gameObject().name() + "\" needs \"1\" and \"lightRoot\"");
    if (eng::GameObject* knob = btn1.get()) {
        NewEventInterface::AddOnEvent(knob, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
        turnPiece(*knob, star1, jiaodu, 0);
    }
}

void g1_s1_zhuananniu::Click(eng::GameObject* knob) {
    audioManager::PlayEffect("music/btnCommon");
    // A click from another object leaves the step alone but still refreshes the lamps and repeats
    // the opening test.
    if (knob && knob == btn1.get()) {
        star1 = nextTurnStep(star1, jiaodu);
        turnPiece(*knob, star1, jiaodu, 0.2);
    }
    change();
    if (star1 == 9) onOpen();
}

void g1_s1_zhuananniu::change() {
    eng::GameObject* lamps = lightRoot.get();
    if (!lamps) return;
    const bool known = star1 >= 0 && star1 < static_cast<int>(arr.size());
    // A step outside the table lights nothing, and the count is capped by the lamps present: step
    // 1 asks for 7, but with five lamps all five light.
    const int lit = std::min(known ? arr[static_cast<size_t>(star1)] : 0, lamps->childCount());
    for (int i = 0; i < lamps->childCount(); ++i) Util::SetActive(lamps->child(i), i < lit);
}
