#pragma once
#include <string>

#include "core/panels/popupPanel.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

// The shared message box ("Prefabs/public/messageBox"): a title, a text, OK and, for type 1, a
// go-to-store button. OK scales it out and hides it; the opener shows it again for the next one.
class messageShow : public popupPanel {
public:
    eng::Ref<eng::GameObject> close_btn1;
    eng::Ref<eng::GameObject> storeBtn;
    eng::Ref<eng::Text> Tatilmessage;
    eng::Ref<eng::Text> messageText;
    eng::Ref<eng::Text> tipText; // not used

    static void reflect(eng::Reflect<messageShow>& r) { r.message("onClick", &messageShow::onClick); }

    void awake() override;
    void onEnable() override;

    // Type 1 adds the go-to-store button and lifts the text to height 33.
    void showMessage(const std::string& tatil, const std::string& message, int messageType);
    void onClick(eng::GameObject* obj);

private:
    void scaleIn();
    void onStore();

    eng::Vec3 textHome_;
    bool storeUsed_ = false;
    eng::Tween close_;
};
