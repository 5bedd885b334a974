#pragma once
#include "engine/object/game_object.h"

// The first-entry pop-up; its root and close button are set in the scene data.
class FristEnterPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> close_btn1;

    static void reflect(eng::Reflect<FristEnterPanel>& r) {
        r.field("root", &FristEnterPanel::root);
        r.field("close_btn1", &FristEnterPanel::close_btn1);
        r.message("onClick", &FristEnterPanel::onClick);
    }

    void awake() override;
    void onClick(eng::GameObject* obj);

private:
    bool closing_ = false;
};
