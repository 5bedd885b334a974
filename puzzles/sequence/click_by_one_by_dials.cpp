/*
 * Implements two press-in-order puzzles whose feedback is rotation. The base matches the digits,
 * and showPress turns the name of the pressed part into an angle for turnTo. The first derives the
 * angle from the digit alone, while the second keeps a step count per dial, so its angle depends
 * on earlier presses.
 */
#include "puzzles/sequence/click_by_one_by_dials.h"

#include "engine/tween/tween.h"

ENG_REGISTER(click_by_one_by_g1_czs);
ENG_REGISTER(click_by_one_by_r_g1);

void click_by_one_by_g1_czs::reflect(eng::Reflect<click_by_one_by_g1_czs>& r) {
    r.base<pressSequence>();
    r.field("isInit", &click_by_one_by_g1_czs::isInit);
    r.message("restartClick", &click_by_one_by_g1_czs::restartClick);
}

void click_by_one_by_g1_czs::findParts() {
    item = gameObject().findChild("item");
    reStart = gameObject().findChild("reStart");
    bindRestart(reStart.get(), &click_by_one_by_g1_czs::restartClick);
    isInit = true;
}

void click_by_one_by_g1_czs::showPress(eng::GameObject& part) {
    int digit = 0;
    // Digit 1 gives 0 degrees and digit 3 gives 45 - 135 = -90. A name that is not a number leaves
    // the pointer where it is.
    if (numberOf(part.name(), digit)) turnTo(item.get(), 45.f - 45.f * static_cast<float>(digit), 0.1);
}

// The inherited init clears only index, so a miss leaves the pointer at its last angle; this
// handler also turns it back to 0.
void click_by_one_by_g1_czs::restartClick(eng::GameObject*) {
    index = 0;
    turnTo(item.get(), 0, 0.1);
}

void click_by_one_by_r_g1::reflect(eng::Reflect<click_by_one_by_r_g1>& r) {
    r.base<pressSequence>();
    r.field("star1", &click_by_one_by_r_g1::star1);
    r.field("star2", &click_by_one_by_r_g1::star2);
    r.field("star3", &click_by_one_by_r_g1::star3);
    r.message("Click", &click_by_one_by_r_g1::Click);
}

void click_by_one_by_r_g1::findParts() {
    for (int n = 1; n <= 3; ++n) btn[static_cast<size_t>(n)] = gameObject().find("btn/" + std::to_string(n));
    rstartBtn = gameObject().findChild("rstartBtn");
    bindRestart(rstartBtn.get(), &click_by_one_by_r_g1::Click);
}

// Maps a dial number to its counter. Null for other numbers lets showPress ignore parts that have
// no dial, before btn is indexed.
int* click_by_one_by_r_g1::step(int dial) {
    switch (dial) {
    case 1: return &star1;
    case 2: return &star2;
    case 3: return &star3;
    default: return nullptr;
    }
}

void click_by_one_by_r_g1::showPress(eng::GameObject& part) {
    int dial = 0;
    int* s = numberOf(part.name(), dial) ? step(dial) : nullptr;
    if (!s) return;
    *s += 1;
    // Step 11 stands at 330 degrees; the twelfth press would reach 360 and wraps to step 0.
    if (*s * 30 >= 360) *s = 0;
    turnTo(btn[static_cast<size_t>(dial)].get(), static_cast<float>(*s * 30), 0.2);
}

// Counters and dials are reset together, because showPress computes the next angle from the
// counter and not from the dial's present rotation.
void click_by_one_by_r_g1::init() {
    index = 0;
    star1 = star2 = star3 = 0;
    for (int n = 1; n <= 3; ++n) turnTo(btn[static_cast<size_t>(n)].get(), 0, 0.2);
}

void click_by_one_by_r_g1::Click(eng::GameObject*) {
    playTap();
    init();
    eng::GameObject* b = rstartBtn.get();
    if (!b) return;
    eng::Tweens::rotateZ(*b, 30, 0.2).onComplete(eng::owned(b, [b] { turnTo(b, 0, 0.2); }));
}
