#include "engine/ui/input_field.h"

namespace eng {
namespace {

std::string cutToCharacters(std::string s, int limit) {
    if (limit <= 0) return s;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (count++ == limit) {
            s.resize(i);
            break;
        }
    }
    return s;
}

} // namespace

void InputField::setTextWithoutNotify(std::string t) {
    text = cutToCharacters(std::move(t), characterLimit);
    refresh();
}

void InputField::setText(std::string t) {
    t = cutToCharacters(std::move(t), characterLimit);
    if (t == text) return;
    setTextWithoutNotify(std::move(t));
    Ref<InputField> self(this);
    const std::string value = text;
    onValueChanged.invoke(value);
    if (self) runCalls(onValueChangedCalls, value);
}

void InputField::activate() {
    if (interactable && isActiveAndEnabled()) focused_ = true;
}

void InputField::endEdit() {
    focused_ = false;
    Ref<InputField> self(this);
    const std::string value = text;
    onEndEdit.invoke(value);
    if (self) runCalls(onEndEditCalls, value);
}

void InputField::refresh() {
    if (Text* t = textComponent.get()) t->setText(text);
    if (GameObject* p = placeholder.get()) p->setActive(text.empty());
}

} // namespace eng
