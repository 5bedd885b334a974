/*
 * Runs slider locks whose state is three parallel lists: item_btn, lockList and up share one index
 * per slider. A tap steps an entry of lockList, and changePassWord turns that index into a
 * coordinate from targetPos and starts the move. The base lock then tests itself through
 * testAfterMove, whereas the derived lock overrides that hook with nothing and tests in its button
 * handler. isOpen stops slider taps in both.
 */
#include "puzzles/sliders/pic_UP_Down_move.h"

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "puzzles/sliders/slideStep.h"

ENG_REGISTER(pic_UP_Down_move);
ENG_REGISTER(pic_UP_Down_move_s11_1);

void pic_UP_Down_move::reflect(eng::Reflect<pic_UP_Down_move>& r) {
    using P = pic_UP_Down_move;
    r.base<baseGuizi>();
    r.field("item_btn", &P::item_btn);
    r.field("lockList", &P::lockList);
    r.field("targetPos", &P::targetPos);
    r.field("ansList", &P::ansList);
    r.field("isX_Move", &P::isX_Move);
    r.message("Click", &P::Click);
}

void pic_UP_Down_move_s11_1::reflect(eng::Reflect<pic_UP_Down_move_s11_1>& r) {
    r.base<pic_UP_Down_move>();
    ENG_CHILD(r, reStartBtn, "reStartBtn");
    ENG_CHILD(r, okBtn, "okBtn");
    r.message("Click1", &pic_UP_Down_move_s11_1::Click1);
}

void pic_UP_Down_move::awake() {
    baseGuizi::awake();
    levelCount = static_cast<int>(targetPos.size());
    const std::string what = "slider lock \"" + gameObject().name() + "\"";
    // Click indexes lockList by slider, so a short list is padded with 0 to cover every slider.
    if (lockList.size() < item_btn.size()) {
        designerFault(*this, what + " has fewer start positions than sliders; the others start at 0");
        lockList.resize(item_btn.size(), 0);
    }
    for (auto& index : lockList) index = startSlidePos(*this, index, levelCount, what);
    up.assign(item_btn.size(), false);
    bindSliders();
    // Placed last because each call also tests the lock, and that test reads the complete,
    // corrected lockList.
    for (size_t i = 0; i < item_btn.size(); ++i) changePassWord(item_btn[i].get(), lockList[i], false);
}

void pic_UP_Down_move::bindSliders() {
    for (auto& slider : item_btn)
        if (eng::GameObject* o = slider.get())
            NewEventInterface::AddOnEvent(o, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
}

void pic_UP_Down_move::Click(eng::GameObject* slider) {
    if (isOpen || !slider) return;
    for (size_t i = 0; i < item_btn.size(); ++i) {
        if (item_btn[i].get() != slider) continue;
        // std::vector<bool> hands out a proxy and not a bool&, so the direction is copied to a
        // local for nextSlidePos and then written back.
        bool direction = up[i];
        lockList[i] = nextSlidePos(lockList[i], direction, levelCount);
        up[i] = direction;
        return changePassWord(slider, lockList[i], true);
    }
}

void pic_UP_Down_move::changePassWord(eng::GameObject* slider, int index, bool sound) {
    // An index off the row, as with an empty targetPos, moves nothing, yet the sound and the test
    // below still run.
    if (slider && index >= 0 && index < levelCount) {
        const float to = targetPos[static_cast<size_t>(index)];
        eng::Tweens::kill(*slider);
        if (isX_Move) eng::Tweens::moveLocalX(*slider, to, 0.3);
        else eng::Tweens::moveLocalY(*slider, to, 0.3);
    }
    if (sound) audioManager::PlayEffect("music/btnCommon");
    testAfterMove();
}

// The walk covers lockList, and an entry with no answer counts as wrong: positions 1, 2 against
// the single answer 1 fail at the second entry.
bool pic_UP_Down_move::check() const {
    for (size_t i = 0; i < lockList.size(); ++i)
        if (i >= ansList.size() || lockList[i] != ansList[i]) return false;
    return true;
}

void pic_UP_Down_move::tryOpen() {
    // GetCanOp is asked only once the sliders match. If it refuses, isOpen stays false and the
    // next move tests again.
    if (isOpen || !check() || !GetCanOp()) return;
    eng::Ref<pic_UP_Down_move> self(this);
    onOpen();
    if (self) isOpen = true;
}

void pic_UP_Down_move_s11_1::awake() {
    // Calls baseGuizi directly and skips the parent's awake, whose handling of configured start
    // positions is not needed: init replaces them all with 0.
    baseGuizi::awake();
    levelCount = static_cast<int>(targetPos.size());
    for (eng::GameObject* button : {reStartBtn.get(), okBtn.get()})
        if (button)
            NewEventInterface::AddOnEvent(button, eng::owned(this, [this](eng::GameObject* tr) { Click1(tr); }), "onClick");
    init();
}

void pic_UP_Down_move_s11_1::init() {
    lockList.assign(item_btn.size(), 0);
    up.assign(item_btn.size(), false);
    bindSliders();
    // No test follows these moves, since testAfterMove is empty here; even an answer of all zeros
    // waits for the OK button.
    for (auto& slider : item_btn) changePassWord(slider.get(), 0, false);
}

// Both buttons keep working once the lock is open: OK completes again while the sliders still
// match, reset puts them back to 0 (the sliders themselves no longer move).
void pic_UP_Down_move_s11_1::Click1(eng::GameObject* button) {
    audioManager::PlayEffect("music/btnCommon");
    // A null button would otherwise equal an empty reStartBtn reference and trigger a reset.
    if (!button) return;
    if (button == reStartBtn.get()) return init();
    if (button != okBtn.get() || !check() || !GetCanOp()) return;
    eng::Ref<pic_UP_Down_move_s11_1> self(this);
    onOpen();
    if (self) isOpen = true;
}
