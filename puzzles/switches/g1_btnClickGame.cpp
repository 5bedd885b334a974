/*
 * Runs a counting puzzle with three columns of markers, where each button raises or lowers two
 * counters. Click changes the counters, redraw shows as many markers as each counter says, and
 * test compares the counters with the fixed goal 4, 2, 4. The counters are the real state and the
 * markers only mirror them, so a change must be followed by redraw. awake and later enabling both
 * begin from the start counts.
 */
#include "puzzles/switches/g1_btnClickGame.h"

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/util/Util.h"
#include "engine/base/log.h"

ENG_REGISTER(g1_btnClickGame);

void g1_btnClickGame::reflect(eng::Reflect<g1_btnClickGame>& r) {
    r.base<baseGuizi>();
    r.children("btn", &g1_btnClickGame::btn, "btn", 1, 3);
    r.children("root", &g1_btnClickGame::root, "root", 1, 3);
    ENG_CHILD(r, reStartBtn, "reStart");
}

// Every k other than 1 and 2 yields start3, so addNumb and deleNumb check the range before calling
// this.
int& g1_btnClickGame::counter(int k) { return k == 1 ? start1 : k == 2 ? start2 : start3; }

void g1_btnClickGame::awake() {
    baseGuizi::awake();
    auto click = eng::owned(this, [this](eng::GameObject* tr) { Click(tr); });
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<size_t>(k);
        if (auto* b = btn[i].get()) NewEventInterface::AddOnEvent(b, click, "onClick");
        const int markers = root[i] ? root[i]->childCount() : 0;
        // A column with too few markers could not show the highest counts; it is reported and play
        // goes on.
        if (markers < kMax)
            designerFault(*this,
                          "\"" + gameObject().name() + "\": column root" + std::to_string(k) + " has " +
                              std::to_string(markers) + " markers for counts up to " + std::to_string(kMax));
    }
    if (auto* b = reStartBtn.get()) NewEventInterface::AddOnEvent(b, click, "onClick");
    init();
    isInit = true;
}

void g1_btnClickGame::onEnable() {
    baseGuizi::onEnable();
    // Enabling again discards progress, but only after awake has finished its setup and set
    // isInit.
    if (isInit) init();
}

void g1_btnClickGame::resetCounters() {
    start1 = 2;
    start2 = 5;
    start3 = 4;
}

void g1_btnClickGame::init() {
    resetCounters();
    redraw();
}

void g1_btnClickGame::addNumb(int k) {
    if (k >= 1 && k <= 3 && counter(k) < kMax) ++counter(k);
}

void g1_btnClickGame::deleNumb(int k) {
    if (k >= 1 && k <= 3 && counter(k) > 0) --counter(k);
}

// Moves one unit at a time so that the limits cut off just the excess: -2 applied to a count of 1
// stops at 0. The sign of by decides which loop runs.
void g1_btnClickGame::step(int k, int by) {
    for (int i = 0; i < by; ++i) addNumb(k);
    for (int i = 0; i > by; --i) deleNumb(k);
}

void g1_btnClickGame::redraw() {
    for (int k = 1; k <= 3; ++k) {
        eng::GameObject* column = root[static_cast<size_t>(k)].get();
        if (!column) continue;
        // A count of 2 shows children 0 and 1 and hides the rest.
        for (int i = 0; i < column->childCount(); ++i) Util::SetActive(column->child(i), i < counter(k));
    }
}

void g1_btnClickGame::Click(eng::GameObject* button) {
    if (!button) return;
    audioManager::PlayEffect("music/btnCommon");
    if (button == btn[1].get()) {
        step(1, 3);
        step(2, -2);
    } else if (button == btn[2].get()) {
        // From the start counts 2, 5, 4 this gives 0, 5, 3; pressed again, the first stays at 0
        // and the third drops to 2.
        step(1, -2);
        step(3, -1);
    } else if (button == btn[3].get()) {
        step(2, 1);
        step(3, 2);
    } else if (button == reStartBtn.get()) {
        // Only the counters are reset here, because the shared redraw below updates the markers.
        resetCounters();
    }
    redraw();
    test();
}

void g1_btnClickGame::test() {
    // No solved flag is kept, so each later tap that leaves the goal counts calls onOpen again if
    // GetCanOp agrees.
    if (start1 == 4 && start2 == 2 && start3 == 4 && GetCanOp()) onOpen();
}
