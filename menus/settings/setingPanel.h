#pragma once
#include "engine/object/game_object.h"

// The in-level settings: a free video for gold, the store, the sound panel, the way home. Every
// button closes it at once; it holds PanelManager.isUiShow while it lives.
class setingPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> freeTip, pjBtn, storeBtn, voiceBtn, returnBtn, goHomeBtn;

    static void reflect(eng::Reflect<setingPanel>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, freeTip, "root/freeTip");
        ENG_CHILD(r, pjBtn, "root/pjBtn");
        ENG_CHILD(r, storeBtn, "root/storeBtn");
        ENG_CHILD(r, voiceBtn, "root/voiceBtn");
        ENG_CHILD(r, returnBtn, "root/returnBtn");
        ENG_CHILD(r, goHomeBtn, "root/goHomeBtn");
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void Click(eng::GameObject* tr);
    void close();

    // The gold reward message: title row 26, row 516 split at its "*" around the amount.
};
