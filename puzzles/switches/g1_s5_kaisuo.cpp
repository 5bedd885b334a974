/*
 * Two buttons change curIndex and slide the pick to the matching entry of posList; the third tilts
 * the pick, raises the pin at that position and has check compare it with st[index]. index marks
 * the progress through the answer, and init returns it and the pins to their starting state while
 * the pick stays where it is. While tilting_ is set, Click drops all presses, so one tilt is
 * judged before the next can begin.
 */
#include "puzzles/switches/g1_s5_kaisuo.h"

#include <algorithm>

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "engine/base/log.h"

ENG_REGISTER(g1_s5_kaisuo);

void g1_s5_kaisuo::reflect(eng::Reflect<g1_s5_kaisuo>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, tiesi, "tiegun");
    ENG_CHILD(r, btn_shang, "btn/shang");
    ENG_CHILD(r, btn_xia, "btn/xia");
    ENG_CHILD(r, btn_ok, "btn/ok");
    r.children("suoxinList", &g1_s5_kaisuo::suoxinList, "suoxin/", 1, 5, {}, 0);
    r.field("Answerstr", &g1_s5_kaisuo::Answerstr);
}

void g1_s5_kaisuo::awake() {
    baseGuizi::awake();
    if (!Answerstr.empty()) {
        parseInts(*this, Answerstr, st, "Answerstr");
        index = initIndex;
    }
    if (static_cast<int>(st.size()) <= initIndex)
        designerFault(*this,
                      "\"" + gameObject().name() + "\": the answer \"" + Answerstr + "\" needs more than " +
                          std::to_string(initIndex) + " pins; the lock never opens");
    for (eng::GameObject* b : {btn_shang.get(), btn_xia.get(), btn_ok.get()})
        if (b) NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* tr) { Click(tr); }), "onClick");
    movePick();
    init();
}

// The search covers the first initIndex answers, cut to the length of st so that a short answer
// cannot push the range past its end. For 3,1,5,2,4 and initIndex 2, pins 3 and 1 start raised.
bool g1_s5_kaisuo::preRaised(int pin) const {
    const auto n = std::min(st.size(), static_cast<size_t>(std::max(initIndex, 0)));
    return std::find(st.begin(), st.begin() + static_cast<long>(n), pin) != st.begin() + static_cast<long>(n);
}

void g1_s5_kaisuo::setPinY(int pin, float y, double seconds) {
    if (pin < 1 || pin > 5) return;
    eng::GameObject* p = suoxinList[static_cast<size_t>(pin - 1)].get();
    if (!p) return;
    // A slide still running would overwrite the new height, for instance when a wrong pin is
    // lowered right after being raised.
    eng::Tweens::kill(*p);
    if (seconds > 0) {
        eng::Tweens::moveLocalY(*p, y, seconds);
        return;
    }
    eng::Vec3 pos = p->transform().localPosition();
    pos.y = y;
    p->transform().setLocalPosition(pos);
}

void g1_s5_kaisuo::init() {
    for (int answer : st) eng::Log::debug("st:" + std::to_string(answer));
    index = initIndex;
    for (int k = 1; k <= 5; ++k) {
        if (preRaised(k)) {
            eng::Log::debug("第" + std::to_string(k) + "个锁心已经挂上去了");
            setPinY(k, kRaisedY, 0);
        } else {
            eng::Log::debug("第" + std::to_string(k) + "个锁心不变");
            setPinY(k, kLoweredY, 0.1);
        }
    }
}

void g1_s5_kaisuo::Click(eng::GameObject* button) {
    if (!button || tilting_) return;
    audioManager::PlayEffect("music/btnCommon");
    if (button == btn_shang.get()) return move_r();
    if (button == btn_xia.get()) return move_L();
    if (button == btn_ok.get()) return roate();
}

void g1_s5_kaisuo::movePick() {
    eng::GameObject* pick = tiesi.get();
    if (!pick) return;
    // curIndex has already changed, so the old slide is stopped and quick presses head for the
    // newest position.
    pickMove_.kill();
    pickMove_ = eng::Tweens::moveLocalX(*pick, posList[static_cast<size_t>(curIndex)], 0.5);
}

void g1_s5_kaisuo::move_r() {
    // The clamp keeps curIndex a valid index into posList; a press at the last position stays at
    // 4.
    curIndex = std::min(curIndex + 1, 4);
    movePick();
}

void g1_s5_kaisuo::move_L() {
    curIndex = std::max(curIndex - 1, 0);
    movePick();
}

// Position 0 works pin 1. The pin is judged after the 0.1 s forward tilt, while the pick is still
// turning back; without a pick it is judged at once.
void g1_s5_kaisuo::roate() {
    const int pin = curIndex + 1;
    setPinY(pin, kRaisedY, 0.1);
    eng::GameObject* pick = tiesi.get();
    if (!pick) return check(pin);
    tilting_ = true;
    eng::Ref<eng::GameObject> pickRef(pick);
    eng::Tweens::rotateZ(*pick, 4, 0.1).onComplete(eng::owned(this, [this, pickRef, pin] {
        eng::GameObject* p = pickRef.get();
        if (!p) return;
        eng::Tweens::rotateZ(*p, 0, 0.1).onKill(eng::owned(this, [this] { tilting_ = false; }));
        check(pin);
    }));
}

void g1_s5_kaisuo::check(int pin) {
    if (index < 0 || index >= static_cast<int>(st.size())) {
        designerFault(*this, "\"" + gameObject().name() + "\" has no answer left to judge pin " + std::to_string(pin));
        return init();
    }
    // With 3,1,5,2,4 and index 2, pin 5 moves index to 3; any other pin, even one already raised,
    // resets the lock.
    if (st[static_cast<size_t>(index)] != pin) return init();
    if (index + 1 < static_cast<int>(st.size())) {
        ++index;
        return;
    }
    eng::Log::debug("11");
    // init touches members, so it runs only if this component still exists after onOpen.
    eng::Ref<g1_s5_kaisuo> self(this);
    if (GetCanOp()) onOpen();
    if (self) init();
}
