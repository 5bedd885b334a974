/*
 * Sets up the no-network box, filling its labels from the interface table and tying its one button
 * to a quit request, with the ad banner shown while the box is enabled.
 */
#include "core/messages/noNetPanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PopupAnim.h"
#include "core/texts/otherInfo.h"
#include "engine/services/services.h"
#include "engine/ui/text.h"

ENG_REGISTER(noNetPanel);

void noNetPanel::awake() {
    eng::GameObject& self = gameObject();
    if (eng::GameObject* r = root.get()) PopupAnim::scaleInFromCurrent(*r);
    NewEventInterface::AddOnEvent(closeGame_btn.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }),
                                  "onClick");
    // The order matters: position i takes text 14 + i, so "root/taitl" gets 14 and
    // "root/leaveGame/Text" gets 17. A part that is absent is skipped without shifting the numbers
    // of the rest.
    const char* const parts[] = {"root/taitl", "root/miaoshu", "root/121", "root/leaveGame/Text"};
    for (int i = 0; i < 4; ++i)
        if (eng::GameObject* o = self.find(parts[i]))
            if (auto* t = o->getComponent<eng::Text>()) t->setText(otherInfo::getInfo(14 + i));
}

void noNetPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void noNetPanel::onDisable() { AdvertisementManager::HideBanner(); }

// Only asks the device to quit; the box itself stays open and does not guard against repeated
// taps.
void noNetPanel::Click(eng::GameObject*) { eng::Services::device().requestQuit(); }
