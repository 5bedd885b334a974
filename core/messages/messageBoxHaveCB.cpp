#include "core/messages/messageBoxHaveCB.h"

#include "core/audio/audioManager.h"

ENG_REGISTER(messageBoxHaveCB);

void messageBoxHaveCB::awake() {
    openRoot();
    bindTaps({close_btn1.get(), okBtn.get()}, &messageBoxHaveCB::onClick);
}

void messageBoxHaveCB::showMessage(const std::string& tatil, const std::string& message, const std::string& btnText,
                                   std::function<void()> cb) {
    AC = std::move(cb);
    if (Tatilmessage) Tatilmessage->setText(tatil);
    if (messageText) messageText->setText(message);
    if (okText) okText->setText(btnText);
}

void messageBoxHaveCB::onClick(eng::GameObject* node) {
    // Taps while the box closes (a double tap) neither run the action again nor restart the close.
    if (!beginClose()) return;
    audioManager::PlayEffect("music/btnCommon");
    if (node && node == okBtn.get() && AC) {
        eng::Ref<messageBoxHaveCB> me(this);
        auto action = std::move(AC);
        AC = nullptr;
        action();
        if (!me) return;
    }
    scaleOutAndDestroy(PopupAnim::kOutTime);
}
