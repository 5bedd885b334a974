/*
 * Plays a chain of timed targets. next shows one and grows it, Click hides it and moves the index
 * on, and grown decides on failure by whether the target is still visible.
 */
#include "puzzles/actions/g1_game_daoba.h"

#include "core/util/DesignerFault.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"

ENG_REGISTER(g1_game_daoba);

void g1_game_daoba::reflect(eng::Reflect<g1_game_daoba>& r) {
    r.base<baseGuizi>();
    r.field("btns", &g1_game_daoba::btns);
    r.field("FailTr", &g1_game_daoba::FailTr);
}

void g1_game_daoba::awake() {
    baseGuizi::awake();
    for (auto& t : btns)
        if (eng::GameObject* b = t.get())
            NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
    next();
}

void g1_game_daoba::next() {
    // An empty list ends here, so nothing is shown and the step does not complete.
    if (index < 0 || index >= static_cast<int>(btns.size())) return;
    eng::GameObject* target = btns[static_cast<size_t>(index)].get();
    if (!target)
        return designerFault(*this, "\"" + gameObject().name() + "\": target " + std::to_string(index) + " is missing");
    Util::SetActive(target, true);
    // Starts from nothing on screen, so the growth to double size always takes the full kGrowTime.
    target->transform().setLocalScale({0, 0, 1});
    eng::Ref<eng::GameObject> ref(target);
    eng::Tweens::scale(*target, 2.f, kGrowTime).onComplete(eng::owned(this, [this, ref] {
        if (ref) grown(*ref);
    }));
}

void g1_game_daoba::grown(eng::GameObject& target) {
    eng::Tweens::scale(target, 0.f, kShrinkTime);
    // An inactive target was tapped in time, since Click hides it; the growth tween's end then
    // means nothing.
    if (!target.activeSelf() || isSuccess || isFail) return;
    isFail = true;
    eng::Log::debug("失败");
    Util::SetActive(FailTr.get(), true);
}

void g1_game_daoba::Click(eng::GameObject* target) {
    if (isFail || isSuccess || !target) return;
    // Must happen before the growth ends, as grown reads this flag.
    Util::SetActive(target, false);
    ++index;
    // With three targets, the taps that make index 1 and 2 show the next one, and the tap that
    // makes it 3 completes.
    if (index < static_cast<int>(btns.size())) return next();
    eng::Ref<g1_game_daoba> self(this);
    onOpen();
    // onOpen may destroy this object, so the member is written only if it is still there.
    if (self) isSuccess = true;
}
