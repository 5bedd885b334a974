/*
 * Runs a menu whose buttons each start one action and then remove the panel without an animation.
 * The handler picks the action by comparing the tapped node with the bound ones.
 * PanelManager::isUiShow is raised on waking and dropped on destruction, while the banner follows
 * enabling and disabling.
 */
#include "menus/settings/setingPanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"
#include "engine/base/log.h"
#include "engine/time/engine.h"
#include "menus/store/rewardMessage.h"

ENG_REGISTER(setingPanel);

void setingPanel::awake() {
    PanelManager::isUiShow = true;
    if (!root) return;
    for (const auto* b : {&freeTip, &pjBtn, &storeBtn, &voiceBtn, &returnBtn, &goHomeBtn})
        NewEventInterface::AddOnEvent(b->get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }), "onClick");
}

void setingPanel::onEnable() { AdvertisementManager::ShowBanner(); }
void setingPanel::onDisable() { AdvertisementManager::HideBanner(); }
void setingPanel::onDestroy() { PanelManager::isUiShow = false; }

void setingPanel::Click(eng::GameObject* tr) {
    audioManager::PlayEffect("music/btnCommon");
    if (!tr) return;
    GameManager& game = GameManager::GetInstance();
    // The callback captures nothing and is passed as unowned, so it does not depend on this panel.
    if (tr == freeTip.get()) {
        // The reward reaches only the game state: the panel is gone by then.
        AdvertisementManager::ShowRewardVideo(eng::unowned([] { rewardMessage::payGold(GameManager::reward); }));
    } else if (tr == storeBtn.get()) {
        game.showStore();
    } else if (tr == voiceBtn.get()) {
        game.showVoicePanel();
    } else if (tr == goHomeBtn.get()) {
        game.goHome();
    }
    // pjBtn and returnBtn have no branch above: they come straight here and just close the panel.
    close();
}

void setingPanel::close() { eng::Engine::current().world().destroy(&gameObject()); }
