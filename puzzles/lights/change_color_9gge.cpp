/*
 * Runs a 3 by 3 grid in which a tap flips a lamp and its direct neighbours. Click flips the tapped
 * lamp by name, lets changeOther flip the neighbours, then runs check. The state is held in the
 * scene itself: a lamp counts as lit while its object under LightRoot is active, and extinctRoot
 * holds the matching unlit pictures. Once solved, isPass blocks further taps.
 */
#include "puzzles/lights/change_color_9gge.h"

#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "puzzles/frame/puzzleEvent.h"
#include "puzzles/lights/lamps.h"
#include "puzzles/jigsaw/swapJigsaw.h"

ENG_REGISTER(change_color_9gge);

void change_color_9gge::reflect(eng::Reflect<change_color_9gge>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, LightRoot, "dianLiangRoot");
    ENG_CHILD(r, extinctRoot, "ximieRoot ");
    r.children("btn", &change_color_9gge::btn, "btnRoot/", 1, 9);
    r.field("EventName", &change_color_9gge::EventName);
    r.field("key", &change_color_9gge::key);
    r.field("value", &change_color_9gge::value);
    r.message("Click1", &change_color_9gge::Click1);
}

void change_color_9gge::awake() {
    baseGuizi::awake();
    for (int k = 1; k <= 9; ++k) {
        if (auto* b = btn[static_cast<size_t>(k)].get())
            NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
    }
    isInit = true;
}

void change_color_9gge::onEnable() {
    baseGuizi::onEnable();
    // Before awake has run there is nothing to reset, and that call must not use up the first
    // showing.
    if (!isInit) return;
    if (!shownOnce_) {
        shownOnce_ = true; // the first showing keeps the scene's lamps
        return;
    }
    allOff();
}

// Hides everything under LightRoot and shows everything under extinctRoot, so the two sets stay
// opposite.
void change_color_9gge::allOff() {
    for (eng::GameObject* root : {LightRoot.get(), extinctRoot.get()}) {
        if (!root) continue;
        const bool show = root == extinctRoot.get();
        for (int i = 0; i < root->childCount(); ++i) Util::SetActive(root->child(i), show);
    }
}

void change_color_9gge::Click(eng::GameObject* button) {
    if (isPass || !button) return;
    audioManager::PlayEffect("music/btnCommon");
    changeState(button->name());
    const int k = swapJigsaw::slotNumber(*button);
    // A button whose name is not a number from 1 to 9 flips only the lamp of its own name.
    if (k >= 1 && k <= 9) changeOther(k);
    check();
}

void change_color_9gge::changeState(const std::string& name) {
    lamps::toggle(*this, LightRoot.get(), extinctRoot.get(), name);
}

// The tests stop a flip from crossing an edge of the grid. Slot 5 flips 2, 4, 6 and 8; slot 3
// flips only 2 and 6, as it has no row above and no column to its right.
void change_color_9gge::changeOther(int k) {
    if (k >= 4) changeState(std::to_string(k - 3));
    if (k % 3 != 1) changeState(std::to_string(k - 1));
    if (k % 3 != 0) changeState(std::to_string(k + 1));
    if (k <= 6) changeState(std::to_string(k + 3));
}

void change_color_9gge::check() {
    eng::GameObject* root = LightRoot.get();
    if (!root) return;
    for (int i = 0; i < root->childCount(); ++i) {
        const eng::GameObject* lamp = root->child(i);
        // The centre lamp may be in either state, so only the eight around it decide.
        if (lamp->name() != "5" && !lamp->activeSelf()) return;
    }
    // OtherCheck may destroy this component, so the reference is tested before any member is used
    // again.
    eng::Ref<change_color_9gge> self(this);
    OtherCheck();
    if (!self) return;
    sendPuzzleEvent(EventName, key, value);
    isPass = true;
}

void change_color_9gge::Click1(eng::Transform*) {
    eng::Tweens::scale(gameObject(), {0, 0, 1}, 0.4).ease(eng::Ease::InBack).onComplete(eng::owned(this, [this] {
        gameObject().setActive(false);
    }));
    // The fade ends at 0.35, before the scaling completes at 0.4 and switches the object off.
    if (auto* image = gameObject().getComponent<eng::Image>()) eng::Tweens::fade(*image, 0, 0.35);
}
