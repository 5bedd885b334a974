#pragma once
#include "core/panels/popupPanel.h"

// The restart confirmation ("Prefabs/public/reStartGame") of a finished game: yes wipes the save
// and starts level 1, cancel and close only close it.
class restartPanel : public popupPanel {
public:
    eng::Ref<eng::GameObject> close_btn;
    eng::Ref<eng::GameObject> cancel_btn;
    eng::Ref<eng::GameObject> YES_btn;
    eng::Ref<eng::GameObject> te1;
    eng::Ref<eng::GameObject> te2;

    void start() override;
    void Click(eng::GameObject* tr);
};
