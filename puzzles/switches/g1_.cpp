/*
 * Runs a lamp puzzle in which each button shows some lamps and hides others. Click finds the
 * number of the tapped button, applies its row of kSwitches through setLamp and then calls check.
 * The lamps' own active flags are the only puzzle state, so reset simply hides them all. From all
 * dark, buttons 3, 4, 2, 1 in that order light all five.
 */
#include "puzzles/switches/g1_.h"

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"

ENG_REGISTER(g1_);

namespace {

// One button's effect, as lamp numbers; a lamp in neither list keeps its state.
struct Switch {
    std::vector<int> shows, hides;
};

// What each button does to the lamps, in this order.
const Switch kSwitches[6] = {
    {}, {{1}, {}}, {{2, 3}, {1}}, {{5, 3}, {4}}, {{4}, {2}}, {{2, 5}, {3}},
};

} // namespace

void g1_::reflect(eng::Reflect<g1_>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, root, "root");
    r.children("btn", &g1_::btn, "btn", 1, 5);
    ENG_CHILD(r, reStartBtn, "reStartBtn");
}

void g1_::awake() {
    baseGuizi::awake();
    auto click = eng::owned(this, [this](eng::GameObject* tr) { Click(tr); });
    for (int k = 1; k <= 5; ++k) {
        if (auto* b = btn[static_cast<size_t>(k)].get()) NewEventInterface::AddOnEvent(b, click, "onClick");
    }
    if (auto* b = reStartBtn.get()) NewEventInterface::AddOnEvent(b, click, "onClick");
}

void g1_::setLamp(int n, bool on) {
    eng::GameObject* lamp = root ? root->findChild(std::to_string(n)) : nullptr;
    if (!lamp) return designerFault(*this, "\"" + gameObject().name() + "\" has no lamp " + std::to_string(n));
    Util::SetActive(lamp, on);
}

void g1_::Click(eng::GameObject* button) {
    // A null button would match any empty reference below, starting with a missing reset button.
    if (!button) return;
    if (button == reStartBtn.get()) return reStartBtnClick();
    int k = 0;
    for (int i = 1; i <= 5; ++i)
        if (btn[static_cast<size_t>(i)].get() == button) k = i;
    // 0 means no button matched, so an unrelated object causes neither sound nor test.
    if (k == 0) return;
    audioManager::PlayEffect("music/btnCommon");
    for (int n : kSwitches[k].shows) setLamp(n, true);
    for (int n : kSwitches[k].hides) setLamp(n, false);
    check();
}

void g1_::reStartBtnClick() {
    audioManager::PlayEffect("music/btnCommon");
    if (eng::GameObject* r = root.get())
        for (int i = 0; i < r->childCount(); ++i) Util::SetActive(r->child(i), false);
}

// Looks at every direct child of root, so an extra child there would have to be active too.
void g1_::check() {
    eng::GameObject* r = root.get();
    if (!r) return;
    for (int i = 0; i < r->childCount(); ++i)
        if (!r->child(i)->activeSelf()) return;
    if (GetCanOp()) onOpen();
}

void g1_::oproot(int n) {
    eng::GameObject* lamp = root ? root->findChild(std::to_string(n)) : nullptr;
    if (lamp) Util::SetActive(lamp, !lamp->activeSelf());
}
