/*
 * Keeps the text within its character limit, mirrors it to the shown Text and placeholder, and
 * tells listeners about changes. Typing and erasing both go through setText, so they share its
 * limit and its change check, and they need the focus that activate gives and endEdit takes away.
 */
#include "engine/ui/input_field.h"

namespace eng {
namespace {

std::string cutToCharacters(std::string s, int limit) {
    if (limit <= 0) return s;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted; with limit 2, "aéb"
        // is cut at byte 3, after the two-byte é.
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
    // Compared after the cut, so typing into a full field notifies nobody.
    if (t == text) return;
    setTextWithoutNotify(std::move(t));
    const std::string value = text;
    onValueChanged.invokeWhile(*this, value);
}

void InputField::activate() {
    if (interactable && isActiveAndEnabled()) focused_ = true;
}

void InputField::endEdit() {
    // Cleared first, so the deselect that submit causes afterwards does not end the edit a second
    // time.
    focused_ = false;
    const std::string value = text;
    onEndEdit.invokeWhile(*this, value);
}

bool InputField::type(const std::string& typed) {
    if (!focused_ || !interactable || !isActiveAndEnabled()) return false;
    setText(text + typed);
    return true;
}

bool InputField::erase() {
    if (!focused_ || !interactable || !isActiveAndEnabled() || text.empty()) return false;
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    setText(text.substr(0, cut));
    return true;
}

InputField* InputField::editing(Engine& engine) {
    auto* input = engine.tryExt<PointerInput>();
    GameObject* selected = input ? input->selected() : nullptr;
    auto* field = selected ? selected->getComponent<InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}

bool InputField::submit(Engine& engine) {
    InputField* field = editing(engine);
    if (!field) return false;
    field->endEdit();
    if (auto* input = engine.tryExt<PointerInput>()) input->setSelected(nullptr);
    return true;
}

void InputField::refresh() {
    if (Text* t = textComponent.get()) t->setText(text);
    if (GameObject* p = placeholder.get()) p->setActive(text.empty());
}

} // namespace eng
