#include "menus/home/clausePanel.h"

#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/panels/PopupAnim.h"
#include "engine/services/services.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "menus/home/homePanel.h"

ENG_REGISTER(clausePanel);

void clausePanel::awake() {
    if (eng::Prefs::getInt(homePanel::kClauseKey, 0) != 0) eng::Engine::current().world().destroy(&gameObject());
    if (eng::GameObject* r = root.get()) PopupAnim::scaleIn(*r);
    for (eng::GameObject* b : {yxxk.get(), yszc.get(), agree.get(), cancel.get()})
        NewEventInterface::AddOnEvent(b, eng::owned(this, [this](eng::GameObject* node) { Click(node); }), "onClick");
}

void clausePanel::Click(eng::GameObject* tr) {
    if (!tr || closing_) return;
    if (tr == yxxk.get()) {
        PanelManager::GetInstance().LoadOther("Prefabs/public/userAgreementPanel", homePanel::popupParent());
    } else if (tr == yszc.get()) {
        PanelManager::GetInstance().LoadOther("Prefabs/public/PrivacyPolicyPanel", homePanel::popupParent());
    } else if (tr == agree.get()) {
        closing_ = true;
        eng::Prefs::setInt(homePanel::kClauseKey, 1);
        PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), PopupAnim::kOutTime);
    } else if (tr == cancel.get()) {
        eng::Services::device().requestQuit();
    }
}
