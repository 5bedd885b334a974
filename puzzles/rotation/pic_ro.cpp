/*
 * Turns pieces by one step per tap and opens when every step equals its target. star holds the
 * current steps and shares its index with btn and ans. Both Click and the Click1 message of
 * pic_ro1 lead to turn, which advances the step, rotates the piece and runs check, then success.
 * isOver stops input after opening.
 */
#include "puzzles/rotation/pic_ro.h"

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "engine/base/log.h"
#include "puzzles/frame/puzzleEvent.h"
#include "puzzles/rotation/turnStep.h"

ENG_REGISTER(pic_ro);
ENG_REGISTER(pic_ro1);

void pic_ro::reflect(eng::Reflect<pic_ro>& r) {
    r.base<baseGuizi>();
    r.field("btn", &pic_ro::btn);
    r.field("star", &pic_ro::star);
    r.field("ans", &pic_ro::ans);
    r.field("每次旋转的角度", &pic_ro::每次旋转的角度);
    r.field("EventName", &pic_ro::EventName);
    r.field("key", &pic_ro::key);
    r.field("value", &pic_ro::value);
    r.message("Click", &pic_ro::Click);
}

void pic_ro1::reflect(eng::Reflect<pic_ro1>& r) {
    r.base<pic_ro>();
    r.message("Click1", &pic_ro1::Click1);
}

void pic_ro::awake() {
    baseGuizi::awake();
    bindPieces();
    init();
}

// pic_ro1 overrides this with an empty body because its pieces report through Click1; listening
// here too would turn a piece twice per tap.
void pic_ro::bindPieces() {
    for (auto& piece : btn)
        if (eng::GameObject* o = piece.get())
            NewEventInterface::AddOnEvent(o, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
}

// A piece without a start step keeps its angle from the scene.
void pic_ro::init() {
    for (size_t i = 0; i < btn.size() && i < star.size(); ++i)
        if (eng::GameObject* o = btn[i].get()) turnPiece(*o, star[i], 每次旋转的角度, 0);
}

void pic_ro::Click(eng::GameObject* piece) { turn(piece); }

void pic_ro1::Click1(eng::Transform* piece) { turn(piece ? &piece->gameObject() : nullptr); }

void pic_ro::turn(eng::GameObject* piece) {
    if (isOver) return;
    audioManager::PlayEffect("music/btnCommon");
    for (size_t i = 0; piece && i < btn.size(); ++i) {
        if (btn[i].get() != piece) continue;
        // Such a piece is reported and not turned, as it has no entry in star to advance.
        if (i >= star.size()) {
            designerFault(*this, "turning piece " + std::to_string(i) + " of \"" + gameObject().name() + "\" has no step");
            break;
        }
        star[i] = nextTurnStep(star[i], 每次旋转的角度);
        turnPiece(*piece, star[i], 每次旋转的角度, 0.2);
        break;
    }
    if (check()) success();
}

// Steps are compared, not angles. A step without a target fails, so ans needs at least as many
// entries as star.
bool pic_ro::check() const {
    for (size_t i = 0; i < star.size(); ++i)
        if (i >= ans.size() || star[i] != ans[i]) return false;
    return true;
}

void pic_ro::success() {
    if (!GetCanOp()) return;
    eng::Ref<pic_ro> self(this);
    onOpen();
    // onOpen may destroy this component, so the event is sent and isOver set only if it still
    // exists.
    if (!self) return;
    sendPuzzleEvent(EventName, key, value);
    isOver = true;
}
