/*
 * Shows a press as a thrown switch and makes a wrong one count until the restart. When check
 * fails, pressSequence calls init, which sets isFail; mayComplete then refuses the solution until
 * reStartFun clears it.
 */
#include "puzzles/sequence/kaijiutong.h"

#include "core/util/Util.h"

ENG_REGISTER(kaijiutong);

namespace {

void throwSwitch(eng::GameObject& s, bool on) {
    Util::SetActive(s.findChild("开"), on);
    Util::SetActive(s.findChild("关"), !on);
}

} // namespace

void kaijiutong::reflect(eng::Reflect<kaijiutong>& r) {
    r.base<pressSequence>();
    r.field("isFail", &kaijiutong::isFail);
    r.message("click", &kaijiutong::click);
}

void kaijiutong::findParts() {
    itemRoot = gameObject().findChild("item");
    reStart = gameObject().findChild("restart");
    bindRestart(reStart.get(), &kaijiutong::click);
}

void kaijiutong::showPress(eng::GameObject& part) { throwSwitch(part, true); }

// Leaves the switches as thrown. Matching starts over at index 0, but even a full correct run is
// then refused.
void kaijiutong::init() {
    index = 0;
    isFail = true;
}

void kaijiutong::click(eng::GameObject*) {
    playTap();
    reStartFun();
}

void kaijiutong::reStartFun() {
    if (eng::GameObject* row = itemRoot.get())
        for (int i = 0; i < row->childCount(); ++i) throwSwitch(*row->child(i), false);
    index = 0;
    isFail = false;
}
