/*
 * Runs a lock of turning pieces, each kept as a step count in star[k] and drawn at that step times
 * jiaodu degrees. awake binds the taps, then init poses the pieces from their configured steps.
 * Click advances the tapped piece, starts its turn and compares the steps with the answers in a. A
 * match leads to success, which sets isOver and so stops further turning by Click.
 */
#include "puzzles/rotation/pic_ro_g1.h"

#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "puzzles/rotation/turnStep.h"

ENG_REGISTER(pic_ro_g1);

void pic_ro_g1::reflect(eng::Reflect<pic_ro_g1>& r) {
    using P = pic_ro_g1;
    r.base<baseGuizi>();
    ENG_CHILD(r, rstartBtn, "rstartBtn");
    r.children("btn", &pic_ro_g1::btn, "", 1, 6);
    r.countField("btnCount", &P::btnCount, 1, 6);
    for (size_t k = 1; k <= 6; ++k) {
        r.field("star" + std::to_string(k), &P::star, k);
        r.field("a" + std::to_string(k), &P::a, k);
    }
    r.field("jiaodu", &P::jiaodu);
    r.message("Click", &P::Click);
    r.message("Click1", &P::Click1);
}

void pic_ro_g1::awake() {
    baseGuizi::awake();
    for (size_t k = 1; k <= 6; ++k) {
        if (!btn[k]) continue;
        NewEventInterface::AddOnEvent(btn[k].get(), eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
    }
    if (eng::GameObject* reset = rstartBtn.get())
        NewEventInterface::AddOnEvent(reset, eng::owned(this, [this](eng::GameObject* tr) { Click1(tr); }), "onClick");
    init();
}

void pic_ro_g1::init() {
    for (size_t k = 1; k <= 6; ++k)
        if (eng::GameObject* o = btn[k].get()) turnPiece(*o, star[k], jiaodu, 0);
}

void pic_ro_g1::Click(eng::GameObject* piece) {
    if (isOver) return;
    audioManager::PlayEffect("music/btnCommon");
    for (size_t k = 1; piece && k <= 6; ++k) {
        if (btn[k].get() != piece) continue;
        // With jiaodu 90, step 2 becomes 3, drawn at 270 degrees; one more tap would reach 360, so
        // the step returns to 0.
        star[k] = nextTurnStep(star[k], jiaodu);
        turnPiece(*piece, star[k], jiaodu, 0.2);
        break;
    }
    if (check()) success();
}

void pic_ro_g1::Click1(eng::GameObject*) {
    audioManager::PlayEffect("music/btnCommon");
    if (eng::GameObject* reset = rstartBtn.get()) {
        eng::Tweens::kill(*reset);
        eng::Tweens::rotateZ(*reset, 30, 0.2).onComplete(eng::owned(reset, [reset] {
            eng::Tweens::rotateZ(*reset, 0, 0.2);
        }));
    }
    for (size_t k = 1; k <= 3; ++k) {
        star[k] = 0;
        if (eng::GameObject* o = btn[k].get()) turnPiece(*o, 0, jiaodu, 0.2);
    }
}

bool pic_ro_g1::check() const {
    // Rejects a count of 0, for which the loop would compare nothing and report a match, and a
    // count above 6, which would read past the arrays.
    if (btnCount < 1 || btnCount > 6) return false;
    for (size_t k = 1; k <= static_cast<size_t>(btnCount); ++k)
        if (star[k] != a[k]) return false;
    return true;
}

void pic_ro_g1::success() {
    // While the prerequisites refuse, isOver stays false, so a later tap can test the same steps
    // again.
    if (!GetCanOp()) return;
    // Held across onOpen so that isOver is written only if this component still exists afterwards.
    eng::Ref<pic_ro_g1> self(this);
    onOpen();
    if (self) isOver = true;
}
