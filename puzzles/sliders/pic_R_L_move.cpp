/*
 * Runs a pop-up lock whose sliders step along a row of fixed X positions. awake brings each start
 * index onto the row and places its slider; onEnable plays the entrance. Click1 receives the taps
 * and either closes the pop-up or advances one slider, and changePassWord then moves it and tests
 * the whole lock. isOpen is set after a successful onOpen call and freezes the sliders, but
 * closing still works.
 */
#include "puzzles/sliders/pic_R_L_move.h"

#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "puzzles/sliders/slideStep.h"

ENG_REGISTER(pic_R_L_move);

void pic_R_L_move::reflect(eng::Reflect<pic_R_L_move>& r) {
    using P = pic_R_L_move;
    r.base<baseGuizi>();
    ENG_CHILD(r, mask2, "Image");
    r.children("item_btn", &pic_R_L_move::item_btn, "op/", 1, 5);
    r.countField("btnCount", &P::btnCount, 1, 5);
    r.field("levelCount", &P::levelCount);
    for (size_t k = 1; k <= 5; ++k) {
        r.field("lock" + std::to_string(k), &P::lock, k);
        r.field("ans" + std::to_string(k), &P::ans, k);
    }
    for (size_t k = 1; k <= 4; ++k) r.field("targetPos" + std::to_string(k), &P::targetPos, k);
    r.message("Click1", &P::Click1);
}

void pic_R_L_move::awake() {
    baseGuizi::awake();
    // The pop-up's own object serves as the backdrop that Click1 compares a tapped node with.
    Mask = &gameObject();
    const std::string what = "slider pop-up \"" + gameObject().name() + "\"";
    for (size_t k = 1; k <= 5; ++k) {
        if (!item_btn[k]) continue;
        EventInterface::AddOnEvent(item_btn[k].get(), &gameObject(), "Click1", "onClick");
        // The index must be on the row before it is drawn and before later taps step from it.
        lock[k] = startSlidePos(*this, lock[k], levelCount, what);
        changePassWord(item_btn[k].get(), lock[k]);
    }
    auto closer = eng::owned(this, [this](eng::GameObject* tr) { Click1(tr); });
    NewEventInterface::AddOnEvent(&gameObject(), closer, "onClick");
    if (mask2) NewEventInterface::AddOnEvent(mask2.get(), closer, "onClick");
}

void pic_R_L_move::onEnable() {
    baseGuizi::onEnable();
    eng::GameObject& self = gameObject();
    // Drops tweens still running on this object, so that an unfinished closing scale cannot work
    // against the entrance.
    eng::Tweens::kill(self);
    self.transform().setLocalScale({0, 0, 1});
    eng::Tweens::scale(self, {1, 1, 1}, 0.3).ease(eng::Ease::OutBack);
    if (auto* image = self.getComponent<eng::Image>()) {
        image->setAlpha(0);
        eng::Tweens::fade(*image, 0.7f, 0.5);
    }
}

void pic_R_L_move::Click1(eng::GameObject* node) {
    if (!node) return;
    if (node == Mask.get()) return close();
    for (size_t k = 1; k <= 5; ++k) {
        if (item_btn[k].get() != node) continue;
        if (isOpen) return; // an open lock stays as it opened
        // up[k] is passed by reference, so a turn at the end of the row is remembered for this
        // slider's next tap.
        lock[k] = nextSlidePos(lock[k], up[k], levelCount);
        return changePassWord(node, lock[k]);
    }
}

void pic_R_L_move::changePassWord(eng::GameObject* slider, int index) {
    if (slider) {
        // Slot 0 of targetPos is unused, so index 2 reads targetPos[3]. An index outside 0 .. 3
        // has no entry and falls back to X 0.
        const float x = index >= 0 && index <= 3 ? targetPos[index + 1] : 0.f;
        eng::Tweens::kill(*slider);
        eng::Tweens::moveLocalX(*slider, x, 0.3);
    }
    audioManager::PlayEffect("music/btnCommon");
    if (isOpen || !check()) return;
    // onOpen may end this component's life, so the reference is tested before isOpen is written.
    eng::Ref<pic_R_L_move> self(this);
    onOpen();
    if (self) isOpen = true;
}

bool pic_R_L_move::check() const {
    // Without this test a count of 0 would pass as solved, and a count above 5 would read past
    // lock and ans.
    if (btnCount < 1 || btnCount > 5) return false;
    for (int k = 1; k <= btnCount; ++k)
        if (lock[k] != ans[k]) return false;
    return true;
}

void pic_R_L_move::close() {
    eng::GameObject& self = gameObject();
    eng::Tweens::kill(self);
    // Hiding waits for the scale tween to end; deactivating the object at once would cut the
    // animation off.
    eng::Tweens::scale(self, {0, 0, 1}, 0.4).ease(eng::Ease::InBack).onComplete(eng::owned(self, [g = &self] {
        Util::SetActive(g, false);
    }));
    // At 0.35 s the fade ends before the 0.4 s scale, so the image is fully transparent by the
    // time the object is hidden.
    if (auto* image = self.getComponent<eng::Image>()) eng::Tweens::fade(*image, 0, 0.35);
}
