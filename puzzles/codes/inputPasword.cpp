/*
 * Checks a form of typed fields. awake() ties the end of a field's edit to EditEnd(), which
 * compares the whole form, so the fields may be filled in any order. A match goes through
 * success(), which opens first and then locks the form with over().
 */
#include "puzzles/codes/inputPasword.h"

#include "core/input/NewEventInterface.h"

ENG_REGISTER(inputPasword);

void inputPasword::reflect(eng::Reflect<inputPasword>& r) {
    using P = inputPasword;
    r.base<baseGuizi>();
    r.countField("btnCount", &P::btnCount, 1, kFields);
    for (int n = 1; n <= kFields; ++n) r.field("a" + std::to_string(n), &P::a, static_cast<size_t>(n));
    r.field("isOver", &P::isOver);
    r.message("EditEnd", &P::EditEnd);
}

void inputPasword::awake() {
    baseGuizi::awake();
    for (int n = 1; n <= kFields; ++n) {
        eng::GameObject* node = gameObject().findChild(std::to_string(n));
        input[static_cast<size_t>(n)] = node;
        if (!node) continue;
        text[static_cast<size_t>(n)] = node->getComponent<eng::InputField>();
        NewEventInterface::AddOnEvent(node, eng::owned(this, [this](eng::GameObject* field) { EditEnd(field); }),
                                      "onEditEnd");
    }
}

void inputPasword::EditEnd(eng::GameObject*) {
    if (!isOver) check();
}

// The typed text is only compared.
void inputPasword::check() {
    // Without this, btnCount 0 would count as solved with nothing compared, and a count above
    // kFields would read past the arrays.
    if (btnCount < 1 || btnCount > kFields) return;
    for (int n = 1; n <= btnCount; ++n) {
        eng::InputField* field = text[static_cast<size_t>(n)].get(); // a field the view lacks never matches
        if (!field || field->getText() != a[n]) return;
    }
    success();
}

void inputPasword::success() {
    if (!GetCanOp()) return;
    eng::Ref<inputPasword> self(this);
    onOpen();
    // over() and isOver need the object, which onOpen() may have destroyed.
    if (!self) return;
    isOver = true;
    over();
}

void inputPasword::over() {
    for (auto& f : text)
        if (eng::InputField* field = f.get()) field->interactable = false;
}
