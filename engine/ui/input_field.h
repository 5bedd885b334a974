#pragma once
#include <string>
#include <vector>

#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace eng {

// A text entry box. Pressing it starts editing; pressing elsewhere (or endEdit) ends it and runs the
// end-edit listeners with the text. The shown Text mirrors the text; the placeholder shows when empty.
class InputField : public Component, public ISelectHandler, public IDeselectHandler {
public:
    std::string text;
    bool interactable = true;
    int characterLimit = 0; // 0: none; counted in UTF-8 characters
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onValueChanged;

    static void reflect(Reflect<InputField>& r) {
        r.field("text", &InputField::text).field("interactable", &InputField::interactable);
        r.field("characterLimit", &InputField::characterLimit);
        r.field("textComponent", &InputField::textComponent).field("placeholder", &InputField::placeholder);
        r.field("onEndEdit", &InputField::onEndEdit).field("onValueChanged", &InputField::onValueChanged);
    }

    const std::string& getText() const { return text; }
    // Sets the text (cut to the limit) and runs the value-changed listeners when it changed.
    void setText(std::string t);
    void setTextWithoutNotify(std::string t);
    bool isFocused() const { return focused_; }
    void activate();
    // Ends editing: runs the end-edit listeners with the current text.
    void endEdit();
    // Keyboard input while editing an interactable field: typed text is appended (cut to the limit),
    // erase removes the last character. False when the field is not taking input.
    bool type(const std::string& typed);
    bool erase();

    // The field being edited: the selected object's field while it has the focus, else null.
    static InputField* editing(Engine& engine);
    // Return on the keyboard: ends the edit of that field and drops the selection, so a later press
    // on the field starts a new edit. False when no field is being edited.
    static bool submit(Engine& engine);

    void start() override { refresh(); }
    void onPointerSelect(const PointerEvent&) override { activate(); }
    void onDeselect(const PointerEvent&) override {
        if (focused_) endEdit();
    }

private:
    void refresh();
    bool focused_ = false;
};

} // namespace eng
