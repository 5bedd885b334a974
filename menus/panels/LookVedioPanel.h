#pragma once
#include "engine/object/game_object.h"

// The watch-a-video information panel: three texts and three buttons that all only close it. The
// video button is off once a video was watched ("lookVedio"), the rating button once rated ("hasPJ").
class LookVedioPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> lookBtn;
    eng::Ref<eng::GameObject> pjBtn;
    eng::Ref<eng::GameObject> close_btn;

    static void reflect(eng::Reflect<LookVedioPanel>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, lookBtn, "root/LookVedio");
        ENG_CHILD(r, pjBtn, "root/pjBtn");
        ENG_CHILD(r, close_btn, "root/close");
        r.message("onClick", &LookVedioPanel::onClick);
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onClick(eng::GameObject* obj);

private:
    bool closing_ = false;
};
