/*
 * Checks that parts named by a single digit are pressed in the order held in st, with index as the
 * next place to match. Click1 filters the press, has showPress display it and passes the digit to
 * check; a false result leads to init. A completed run calls onOpen, then afterComplete, then sets
 * isOver, which ends further presses.
 */
#include "puzzles/sequence/pressSequence.h"

#include "core/audio/audioManager.h"
#include "core/util/Util.h"
#include "engine/tween/tween.h"

void pressSequence::reflect(eng::Reflect<pressSequence>& r) {
    r.base<baseGuizi>();
    r.field("Answerstr", &pressSequence::Answerstr);
    r.field("nextNumb", &pressSequence::nextNumb);
    r.field("index", &pressSequence::index);
    r.field("st", &pressSequence::st);
    r.field("isOver", &pressSequence::isOver);
    r.message("Click1", &pressSequence::Click1);
}

bool pressSequence::numberOf(const std::string& text, int& out) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(" \t");
    const std::string digits = text.substr(first, last - first + 1);
    // Nine digits fit a 32-bit int, while ten could make std::stoi throw. Signs are refused, and "
    // 07 " reads as 7.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(digits);
    return true;
}

void pressSequence::playTap() { audioManager::PlayEffect("music/btnCommon"); }

void turnTo(eng::GameObject* node, float degrees, double seconds) {
    if (node) eng::Tweens::rotateZ(*node, degrees, seconds);
}

void pressSequence::awake() {
    baseGuizi::awake();
    if (!Answerstr.empty()) {
        st = Util::Split(Answerstr);
        index = 0;
    }
    findParts();
}

void pressSequence::onEnable() {
    baseGuizi::onEnable();
    if (!isOver) enableReset();
}

void pressSequence::Click1(eng::GameObject* part) {
    if (isOver || !part) return;
    const std::string name = part->name();
    const bool digit = name.size() == 1 && name[0] >= '0' && name[0] <= '9';
    eng::Ref<pressSequence> self(this);
    // With the sound first, a part that is not a digit still clicks; in the other order it stays
    // silent.
    if (soundFirst()) {
        playTap();
        if (!digit) return;
        showPress(*part);
    } else {
        if (!digit) return;
        showPress(*part);
        playTap();
    }
    // self is tested again after check, since onOpen inside it may leave this object destroyed.
    if (self && !check(name) && self) init();
}

bool pressSequence::check(const std::string& digit) {
    if (index < 0 || static_cast<size_t>(index) >= st.size()) return false; // no answer: never completes
    int want = 0, got = 0;
    if (!numberOf(st[static_cast<size_t>(index)], want) || !numberOf(digit, got) || want != got) return false;
    // For the answer 3, 1, 2 the presses 3 and 1 move index to 1 and 2; the press of 2 passes on
    // to the completion.
    if (static_cast<size_t>(index) + 1 < st.size()) {
        ++index;
        return true;
    }
    // A refusal here is handled like a miss, so Click1 runs init.
    if (!GetCanOp() || !mayComplete()) return false;
    eng::Ref<pressSequence> self(this);
    onOpen();
    if (!self) return false;
    afterComplete();
    if (self) isOver = true;
    // False after success too, so Click1 still runs init.
    return false;
}
