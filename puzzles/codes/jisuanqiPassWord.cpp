/*
 * Collects key names into cur_numb and tests the entry when it reaches the code's length. Click1()
 * takes a key, addNumb() appends and redraws, check() opens or clears; the reset button and each
 * enable go through init(). cur_numb is the true entry and the display only a copy of it.
 */
#include "puzzles/codes/jisuanqiPassWord.h"

#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/texts/otherInfo.h"

ENG_REGISTER(jisuanqiPassWord);

void jisuanqiPassWord::reflect(eng::Reflect<jisuanqiPassWord>& r) {
    using J = jisuanqiPassWord;
    r.base<baseGuizi>();
    ENG_CHILD(r, ReSetBtn, "ReSetBtn");
    r.field("Answerstr", &J::Answerstr);
    r.field("nextNumb", &J::nextNumb);
    r.field("index", &J::index);
    r.field("st", &J::st);
    r.field("isOver", &J::isOver);
    r.message("Click1", &J::Click1);
    r.message("Click", &J::Click);
}

void jisuanqiPassWord::awake() {
    baseGuizi::awake();
    NewEventInterface::AddOnEvent(ReSetBtn.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }),
                                  "onClick");
}

void jisuanqiPassWord::onEnable() {
    baseGuizi::onEnable();
    init();
}

void jisuanqiPassWord::init() {
    cur_numb.clear();
    if (!showText)
        if (eng::GameObject* display = gameObject().findChild("InputText")) showText = display->getComponent<eng::Text>();
    if (eng::Text* t = showText.get()) t->setText("");
}

void jisuanqiPassWord::addNumb(const std::string& text) {
    cur_numb += text;
    if (eng::Text* t = showText.get()) t->setText(cur_numb);
}

void jisuanqiPassWord::Click1(eng::GameObject* key) {
    if (isOver || !key) return;
    audioManager::PlayEffect("music/btnCommon");
    addNumb(key->name());
    check();
}

void jisuanqiPassWord::check() {
    // For the code "1234", "123" waits here for another key, while "1235" goes on and is cleared.
    // The test is not for equal length, since a key's name may add several characters at once.
    if (cur_numb.size() < Answerstr.size()) return;
    if (!Answerstr.empty() && cur_numb == Answerstr && GetCanOp()) {
        eng::Ref<jisuanqiPassWord> self(this);
        onOpen();
        if (self) isOver = true;
        return;
    }
    // init() blanks the display, so the message must follow it. As cur_numb is now empty, the next
    // key's addNumb() overwrites the message instead of adding to it.
    init();
    // The display says why it cleared, until the next key.
    if (eng::Text* t = showText.get()) t->setText(otherInfo::getInfo(kWrongCodeText));
}

void jisuanqiPassWord::Click(eng::GameObject*) {
    if (!isOver) init();
}
