#pragma once
#include <string>

#include "engine/object/game_object.h"

namespace eng {
class InputField;
}

// The layout the debug input pop-ups share: "root", the confirm button "root/ok" and the text input
// "root/InputField". Confirming runs the action when a level is open and something was typed, then
// the pop-up scales away.
class DebugInputPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> close_btn1;
    eng::Ref<eng::InputField> input;

    static void reflect(eng::Reflect<DebugInputPanel>& r);

    void awake() override;
    void Click(eng::GameObject* obj);

    // A view name typed by a tester: a plain name, nothing that reaches another folder.
    static bool isPlainName(const std::string& name);

protected:
    virtual void act(const std::string& text) = 0;

private:
    bool closing_ = false;
};

// Opens the typed view of the current level, hiding the view below, with auto-removal.
class Dbug_load : public DebugInputPanel {
public:
    static void reflect(eng::Reflect<Dbug_load>& r) { r.base<DebugInputPanel>(); }

protected:
    void act(const std::string& text) override;
};

// Prints the typed name and opens that view without auto-removal.
class DBug_loadTX : public DebugInputPanel {
public:
    static void reflect(eng::Reflect<DBug_loadTX>& r) { r.base<DebugInputPanel>(); }

protected:
    void act(const std::string& text) override;
};

// Gives the typed item with one use.
class DBug_getitem : public DebugInputPanel {
public:
    static void reflect(eng::Reflect<DBug_getitem>& r) { r.base<DebugInputPanel>(); }

protected:
    void act(const std::string& text) override;
};
