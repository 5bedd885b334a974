/*
 * Fills an information panel with text rows 1 to 6, switches off buttons whose action is already
 * recorded in the preferences, and leads every tap to the same close. A banner advert accompanies
 * the panel while it is enabled.
 */
#include "menus/panels/LookVedioPanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/input/EventInterface.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "menus/panels/PanelParts.h"

ENG_REGISTER(LookVedioPanel);

namespace {
void setInteractable(eng::GameObject* node, bool on) {
    // A child that was not found is passed over.
    if (!node) return;
    if (auto* b = node->getComponent<eng::Button>()) b->interactable = on;
}
} // namespace

void LookVedioPanel::awake() {
    eng::GameObject& self = gameObject();
    if (eng::GameObject* r = root.get()) PopupAnim::scaleInFromCurrent(*r);
    PanelParts::setRow(self.find("root/biaoti"), 1);
    PanelParts::setRow(self.find("root/neirong1"), 2);
    PanelParts::setRow(self.find("root/neirong2"), 3);
    PanelParts::setRow(self.find("root/neirong3"), 4);
    PanelParts::setRow(self.find("root/LookVedio/Text"), 5);
    PanelParts::setRow(self.find("root/pjBtn/Text"), 6);
    // A missing key reads as 0 and leaves the button on; only a stored 1 turns it off. Both values
    // are read once, so a later change shows at the next opening.
    setInteractable(lookBtn.get(), eng::Prefs::getInt("lookVedio", 0) != 1);
    setInteractable(pjBtn.get(), eng::Prefs::getInt("hasPJ", 0) != 1);
    EventInterface::AddOnEvent(lookBtn.get(), &self, "onClick", "ButtononClick");
    EventInterface::AddOnEvent(pjBtn.get(), &self, "onClick", "ButtononClick");
    EventInterface::AddOnEvent(close_btn.get(), &self, "onClick", "onClick");
}

// Tied to enabling rather than to a tap, so the banner also goes when something else disables the
// panel.
void LookVedioPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void LookVedioPanel::onDisable() { AdvertisementManager::HideBanner(); }

// The tapped node is ignored: the video and rating buttons start nothing of their own here.
void LookVedioPanel::onClick(eng::GameObject*) { PanelParts::close(gameObject(), root.get(), 0.4, closing_); }
