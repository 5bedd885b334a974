/*
 * Counts wriggles of its own object and calls onOpen from the third on. A tap starts the turning
 * in loop and a timer of the same total length; canop stays false in between, so taps during a
 * wriggle are dropped.
 */
#include "puzzles/actions/g1_jietuo.h"

#include "core/input/NewEventInterface.h"
#include "core/timers/timerManager.h"
#include "engine/tween/tween.h"

ENG_REGISTER(g1_jietuo);

void g1_jietuo::reflect(eng::Reflect<g1_jietuo>& r) { r.base<baseGuizi>(); }

void g1_jietuo::awake() {
    baseGuizi::awake();
    eng::Ref<g1_jietuo> self(this);
    NewEventInterface::AddOnEvent(&gameObject(), [self](eng::GameObject* tr) {
        if (self) self->Click(tr);
    }, "onClick");
    canop = true;
}

void g1_jietuo::Click(eng::GameObject* node) {
    if (node != &gameObject() || !canop) return;
    loop();
    canop = false;
    eng::Ref<g1_jietuo> self(this);
    timerManager::GetInstance().addTimer(*this, kWriggleTime, [self](int id, eng::GameObject* obj) {
        if (self) self->wriggled(id, obj);
    });
}

// Each turn starts when the one before it ends, and 0.5 + 0.5 + 0.5 seconds matches kWriggleTime;
// change them together.
void g1_jietuo::loop() {
    eng::Ref<eng::GameObject> me(&gameObject());
    eng::Tweens::rotateZ(gameObject(), 14, 0.5).onComplete([me] {
        if (!me) return;
        eng::Tweens::rotateZ(*me, -14, 0.5).onComplete([me] {
            if (me) eng::Tweens::rotateZ(*me, 0, 0.5);
        });
    });
}

void g1_jietuo::wriggled(int, eng::GameObject*) {
    canop = true;
    ++timer;
    if (timer > 2) onOpen();
}
