/*
 * Runs a lock of tappable digit wheels. start() finds the wheels and labels and hooks the taps;
 * Click() turns one wheel, then check() compares the labels with the code and hands a match to
 * success(). The label text is the only record of a wheel's digit, so rewriting a label also turns
 * the lock.
 */
#include "puzzles/codes/inputNumbPassWord.h"

#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"

ENG_REGISTER(inputNumbPassWord);

void inputNumbPassWord::reflect(eng::Reflect<inputNumbPassWord>& r) {
    using W = inputNumbPassWord;
    r.base<baseGuizi>();
    r.countField("btnCount", &W::btnCount, 1, kWheels);
    r.field("Mask", &W::Mask);
    for (int n = 1; n <= kWheels; ++n) r.field("a" + std::to_string(n), &W::a, static_cast<size_t>(n));
    r.field("isOver", &W::isOver);
    r.field("isInit", &W::isInit);
    r.message("Click", &W::Click);
}

std::string inputNumbPassWord::nextDigit(const std::string& shown) {
    // Exactly one digit character counts: "9" gives (9 + 1) % 10 = 0, while "12" reads as 0 and
    // gives "1".
    const int digit = shown.size() == 1 && shown[0] >= '0' && shown[0] <= '9' ? shown[0] - '0' : 0;
    return std::to_string((digit + 1) % 10);
}

// The wheels are set up on the first frame, so the scene data's digits show until the view is
// enabled again.
void inputNumbPassWord::start() {
    for (int n = 1; n <= kWheels; ++n) {
        eng::GameObject* wheel = gameObject().findChild(std::to_string(n));
        btn[static_cast<size_t>(n)] = wheel;
        if (!wheel) continue;
        eng::GameObject* label = wheel->findChild("Text");
        text[static_cast<size_t>(n)] = label ? label->getComponent<eng::Text>() : nullptr;
        NewEventInterface::AddOnEvent(wheel, eng::owned(this, [this](eng::GameObject* node) { Click(node); }), "onClick");
    }
    isInit = true;
}

void inputNumbPassWord::onEnable() {
    baseGuizi::onEnable();
    if (!isInit) return;
    for (auto& t : text)
        if (eng::Text* label = t.get()) label->setText("0");
}

void inputNumbPassWord::Click(eng::GameObject* node) {
    if (isOver) return;
    audioManager::PlayEffect("music/btnCommon");
    for (int n = 1; n <= kWheels; ++n) {
        if (!node || btn[static_cast<size_t>(n)].get() != node) continue;
        if (eng::Text* label = text[static_cast<size_t>(n)].get()) label->setText(nextDigit(label->getText()));
        break;
    }
    check();
}

void inputNumbPassWord::check() {
    // With btnCount 0 the loop below would compare nothing and go on to success(); above kWheels
    // it would run past the arrays.
    if (btnCount < 1 || btnCount > kWheels) return;
    for (int n = 1; n <= btnCount; ++n) {
        eng::Text* label = text[static_cast<size_t>(n)].get(); // a wheel the view lacks never matches
        if (!label || label->getText() != a[n]) return;
    }
    success();
}

void inputNumbPassWord::success() {
    // A refusal leaves isOver false, so the next tap checks again.
    if (!GetCanOp()) return;
    // onOpen() may end this object's life, so isOver is written only if the Ref still finds it.
    eng::Ref<inputNumbPassWord> self(this);
    onOpen();
    if (self) isOver = true;
}
