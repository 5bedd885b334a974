#pragma once
#include "core/panels/popupPanel.h"

// The consent panel ("Prefabs/public/clausePanel"): agree writes "ClauseAgree" = 1 and closes it,
// cancel quits the game; the two page buttons open the agreement and the privacy policy.
class clausePanel : public popupPanel {
public:
    eng::Ref<eng::GameObject> yxxk;
    eng::Ref<eng::GameObject> yszc;
    eng::Ref<eng::GameObject> agree;
    eng::Ref<eng::GameObject> cancel;

    static void reflect(eng::Reflect<clausePanel>& r) {
        r.field("root", static_cast<eng::Ref<eng::GameObject> clausePanel::*>(&popupPanel::root));
        r.field("yxxk", &clausePanel::yxxk);
        r.field("yszc", &clausePanel::yszc);
        r.field("agree", &clausePanel::agree);
        r.field("cancel", &clausePanel::cancel);
    }

    void awake() override;
    void Click(eng::GameObject* tr);
};
