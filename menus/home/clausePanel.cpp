/*
 * Holds the player at the consent choice until one button settles it. The answer is shared with
 * homePanel through kClauseKey: homePanel::start() opens this panel unless the stored value is 1,
 * so agreeing keeps it from coming up on later starts.
 */
#include "menus/home/clausePanel.h"

#include "core/panels/PanelManager.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "menus/home/homePanel.h"

ENG_REGISTER(clausePanel);

void clausePanel::awake() {
    if (eng::Prefs::getInt(homePanel::kClauseKey, 0) != 0) eng::Engine::current().world().destroy(&gameObject());
    openRoot();
    bindTaps({yxxk.get(), yszc.get(), agree.get(), cancel.get()}, &clausePanel::Click);
}

void clausePanel::Click(eng::GameObject* tr) {
    // Once agree has begun the close, no other button counts, cancel included.
    if (!tr || closing_) return;
    if (tr == yxxk.get()) {
        PanelManager::GetInstance().LoadOther("Prefabs/public/userAgreementPanel", homePanel::popupParent());
    } else if (tr == yszc.get()) {
        PanelManager::GetInstance().LoadOther("Prefabs/public/PrivacyPolicyPanel", homePanel::popupParent());
    } else if (tr == agree.get()) {
        beginClose();
        eng::Prefs::setInt(homePanel::kClauseKey, 1);
        scaleOutAndDestroy(PopupAnim::kOutTime);
    } else if (tr == cancel.get()) {
        eng::Services::device().requestQuit();
    }
}
