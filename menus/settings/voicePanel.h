#pragma once
#include "engine/object/game_object.h"

// The sound panel: two sliders showing and setting the music and effects volumes of the audio
// manager. It holds PanelManager.isUiShow while it lives.
class voicePanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> close_btn1;
    eng::Ref<eng::GameObject> slider_mainVoice; // music
    eng::Ref<eng::GameObject> effect_voice;     // effects

    static void reflect(eng::Reflect<voicePanel>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, close_btn1, "root/close");
        ENG_CHILD(r, slider_mainVoice, "root/mainVoice");
        ENG_CHILD(r, effect_voice, "root/effectVoice");
        r.message("onClick", &voicePanel::onClick);
        r.message("onSliderChang", &voicePanel::onSliderChang);
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void onClick(eng::GameObject* obj);
    void onSliderChang(eng::GameObject* slider);

private:
    bool closing_ = false;
};
