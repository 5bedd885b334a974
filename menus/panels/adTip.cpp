/*
 * Fills a message pop-up with default texts, then waits for a tap to close it.
 */
#include "menus/panels/adTip.h"

#include "menus/panels/PanelParts.h"

ENG_REGISTER(adTip);

void adTip::awake() {
    eng::GameObject& self = gameObject();
    if (eng::GameObject* r = root.get()) PopupAnim::scaleInFromCurrent(*r);
    PanelParts::setRow(message1.get(), 37);
    PanelParts::setRow(okText.get(), 11);
    for (const char* b : {"root/close", "root/ok", "root/cancel"}) PanelParts::bind(self.find(b), *this, &adTip::Click);
}

// Call it after awake, which writes the default rows into the same two nodes and would replace
// these texts.
void adTip::showMessage(const std::string& title, const std::string& text) {
    PanelParts::setText(message1.get(), title);
    PanelParts::setText(okText.get(), text);
}

void adTip::Click(eng::GameObject*) { PanelParts::close(gameObject(), root.get(), 0.3, closing_); }
