/*
 * Shows a notice with up to three choices and keeps PanelManager::isUiShow set from awake() until
 * onDestroy(). The opener hands over an action through showTip, and the look button runs it before
 * the panel is destroyed. A static flag, flipped at each opening, decides whether the continue
 * button appears.
 */
#include "menus/panels/NowShowADPanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "engine/base/statics.h"
#include "engine/time/engine.h"
#include "menus/panels/PanelParts.h"

ENG_REGISTER(NowShowADPanel);

eng::Ref<NowShowADPanel> NowShowADPanel::instance;
ENG_ON_RESET([] { NowShowADPanel::instance.reset(); });

void NowShowADPanel::awake() {
    PanelManager::isUiShow = true;
    instance = eng::Ref<NowShowADPanel>(this);
    eng::GameObject& self = gameObject();
    PanelParts::setRow(self.find("root/taitl"), 119);
    PanelParts::setRow(self.find("root/miaoshu"), 120);
    PanelParts::setRow(self.find("root/121"), 121);
    PanelParts::setRow(self.find("root/removeAD/Text"), 122);
    PanelParts::setRow(self.find("root/lookBtn/Text"), 123);
    // Read before it is flipped: if the flag is false, this opening hides the button and the next
    // one shows it.
    if (eng::GameObject* b = goOnGameBtn.get()) b->setActive(GameManager::showGoToGameBtn);
    GameManager::showGoToGameBtn = !GameManager::showGoToGameBtn;
    for (auto* b : {&removeAD_btn, &lookBtn, &goOnGameBtn}) PanelParts::bind(b->get(), *this, &NowShowADPanel::Click);
}

void NowShowADPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void NowShowADPanel::onDisable() { AdvertisementManager::HideBanner(); }
// Cleared here and not in close(), so the flag also falls when the panel is destroyed in another
// way.
void NowShowADPanel::onDestroy() { PanelManager::isUiShow = false; }

void NowShowADPanel::Click(eng::GameObject* obj) {
    audioManager::PlayEffect("music/btnCommon");
    if (!obj) return;
    if (obj == removeAD_btn.get()) {
        // The notice stays open behind this choice.
        GameManager::GetInstance().showStore();
    } else if (obj == lookBtn.get()) {
        // Without an action the tap does nothing more and the panel stays.
        if (!CB) return;
        auto action = CB; // the action may replace CB
        action();
        // Closing comes last, so the action still runs with the panel in place.
        close();
    } else if (obj == goOnGameBtn.get()) {
        close();
    }
}

void NowShowADPanel::close() { eng::Engine::current().world().destroy(&gameObject()); }
