#pragma once
#include "engine/object/game_object.h"

// The rating prompt: opens the rating page or declines; gone at once for a player who has rated.
class PJPanel : public eng::Component {
public:
    static constexpr const char* kRatedKey = "hasPJ";

    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::GameObject> jujue_btn; // decline
    eng::Ref<eng::GameObject> pj_btn;    // rate

    static void reflect(eng::Reflect<PJPanel>& r) {
        r.field("Root", &PJPanel::Root);
        r.message("Click", &PJPanel::Click);
    }

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void Click(eng::GameObject* obj);

private:
    bool closing_ = false;
};
