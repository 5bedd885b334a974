/*
 * Gives derived panels one setup and one tap handler. Every button is bound to the same message,
 * and the handler tells them apart by node, so only the close node goes on to the shared close.
 */
#include "menus/panels/InertButtonsPanel.h"

#include "core/input/EventInterface.h"
#include "menus/panels/PanelParts.h"

void InertButtonsPanel::setUp(const std::vector<std::string>& buttonPaths) {
    eng::GameObject& self = gameObject();
    root = self.find("root");
    close_btn = self.find("root/close");
    if (eng::GameObject* r = root.get()) PopupAnim::scaleInFromCurrent(*r);
    EventInterface::AddOnEvent(close_btn.get(), &self, "onClick", "onClick");
    for (const auto& path : buttonPaths) {
        buttons.emplace_back(self.find(path));
        EventInterface::AddOnEvent(buttons.back().get(), &self, "onClick", "onClick");
    }
}

void InertButtonsPanel::onClick(eng::GameObject* obj) {
    if (!obj || obj != close_btn.get()) return; // the other buttons do nothing
    PanelParts::close(gameObject(), root.get(), 0.4, closing_);
}
