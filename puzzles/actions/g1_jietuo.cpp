/*
 * Plays a tap-driven wriggle: awake() hooks the tap, Click() starts the tween chain and a timer,
 * and wriggled() ends the wait and counts it. canop is the gate between them, shut from an
 * accepted tap until the timer fires.
 */
#include "puzzles/actions/g1_jietuo.h"

#include "core/input/NewEventInterface.h"
#include "core/timers/timerManager.h"
#include "engine/tween/tween.h"

ENG_REGISTER(g1_jietuo);

void g1_jietuo::reflect(eng::Reflect<g1_jietuo>& r) { r.base<baseGuizi>(); }

void g1_jietuo::awake() {
    baseGuizi::awake();
    NewEventInterface::AddOnEvent(&gameObject(), eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
    canop = true;
}

void g1_jietuo::Click(eng::GameObject* node) {
    if (node != &gameObject() || !canop) return;
    loop();
    canop = false;
    // kWriggleTime matches the three 0.5 second turns in loop(); change them together, or taps are
    // accepted again in mid-turn.
    timerManager::GetInstance().addTimer(kWriggleTime,
                                         eng::owned(this, [this](int id, eng::GameObject* obj) { wriggled(id, obj); }));
}

void g1_jietuo::loop() {
    eng::GameObject* me = &gameObject();
    eng::Tweens::rotateZ(*me, 14, 0.5).onComplete(eng::owned(me, [me] {
        eng::Tweens::rotateZ(*me, -14, 0.5).onComplete(eng::owned(me, [me] { eng::Tweens::rotateZ(*me, 0, 0.5); }));
    }));
}

void g1_jietuo::wriggled(int, eng::GameObject*) {
    canop = true;
    ++timer;
    if (timer > 2) onOpen();
}
