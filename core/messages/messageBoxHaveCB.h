#pragma once
#include <functional>
#include <string>

#include "core/panels/popupPanel.h"
#include "engine/ui/text.h"

// The message box with an action ("Prefabs/public/messageBoxHaveCB"): OK runs the action, then the
// box scales out and destroys itself; close only closes. The action runs at most once.
class messageBoxHaveCB : public popupPanel {
public:
    eng::Ref<eng::GameObject> close_btn1;
    eng::Ref<eng::GameObject> okBtn;
    eng::Ref<eng::Text> Tatilmessage;
    eng::Ref<eng::Text> messageText;
    eng::Ref<eng::Text> okText;
    std::function<void()> AC;

    void awake() override;
    void showMessage(const std::string& tatil, const std::string& message, const std::string& btnText,
                     std::function<void()> cb);
    void onClick(eng::GameObject* node);
};
