#pragma once
#include "engine/object/game_object.h"

// The consent panel ("Prefabs/public/clausePanel"): agree writes "ClauseAgree" = 1 and closes it,
// cancel quits the game; the two page buttons open the agreement and the privacy policy.
class clausePanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> yxxk;
    eng::Ref<eng::GameObject> yszc;
    eng::Ref<eng::GameObject> agree;
    eng::Ref<eng::GameObject> cancel;

    static void reflect(eng::Reflect<clausePanel>& r) {
        r.field("root", &clausePanel::root);
        r.field("yxxk", &clausePanel::yxxk);
        r.field("yszc", &clausePanel::yszc);
        r.field("agree", &clausePanel::agree);
        r.field("cancel", &clausePanel::cancel);
    }

    void awake() override;
    void Click(eng::GameObject* tr);

private:
    bool closing_ = false;
};
