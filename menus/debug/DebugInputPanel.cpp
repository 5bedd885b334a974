/*
 * Runs one typed debug command per pop-up: the shared Click() reads the text, hands it to the
 * subclass's act() and closes the pop-up, whether or not anything was done. The subclasses differ
 * only in act(), which checks the text before passing it to the open level.
 */
#include "menus/debug/DebugInputPanel.h"

#include "engine/base/log.h"
#include "engine/ui/input_field.h"
#include "menus/panels/PanelParts.h"
#include "scenes/rooms/gameSceneManager.h"

ENG_REGISTER(Dbug_load);
ENG_REGISTER(DBug_loadTX);
ENG_REGISTER(DBug_getitem);

void DebugInputPanel::reflect(eng::Reflect<DebugInputPanel>& r) {
    ENG_CHILD(r, root, "root");
    ENG_CHILD(r, close_btn1, "root/ok");
    ENG_CHILD(r, input, "root/InputField");
}

void DebugInputPanel::awake() {
    if (eng::GameObject* r = root.get()) PopupAnim::scaleIn(*r);
    PanelParts::bind(close_btn1.get(), *this, &DebugInputPanel::Click);
}

void DebugInputPanel::Click(eng::GameObject*) {
    if (closing_) return;
    const std::string text = input ? input->getText() : std::string();
    // The instance test here is what lets the act() overrides use gameSceneManager::instance
    // without testing it themselves.
    if (gameSceneManager::instance && !text.empty()) act(text);
    PanelParts::close(gameObject(), root.get(), 0.3, closing_);
}

bool DebugInputPanel::isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    // Unsigned on purpose: where char is signed, the bytes of a non-ASCII UTF-8 name would be
    // negative and fail the < 0x20 test. "a.b" passes, "a..b" does not.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

namespace {
bool acceptView(const std::string& text) {
    if (DebugInputPanel::isPlainName(text)) return true;
    eng::Log::warning("debug: \"" + text + "\" is not a plain view name; nothing opened");
    return false;
}
} // namespace

void Dbug_load::act(const std::string& text) {
    if (acceptView(text)) gameSceneManager::instance->showPanel(text, true, true);
}

void DBug_loadTX::act(const std::string& text) {
    eng::Log::debug(text);
    if (acceptView(text)) gameSceneManager::instance->showPanel(text, true, false);
}

void DBug_getitem::act(const std::string& text) {
    if (text.find_first_of(",|") != std::string::npos) {
        eng::Log::warning("debug: an item name may not hold \",\" or \"|\"; nothing given");
        return;
    }
    gameSceneManager::instance->getItem(nullptr, text, false, 1);
}
