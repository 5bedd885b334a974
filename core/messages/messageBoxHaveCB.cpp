/*
 * Finds the box's parts by path, fills them on request and runs the stored action at most once
 * when OK is tapped, before the box closes.
 */
#include "core/messages/messageBoxHaveCB.h"

#include "core/audio/audioManager.h"

ENG_REGISTER(messageBoxHaveCB);

namespace {
// Gives null when either the child or its text component is absent, which is why showMessage tests
// each text before setting it.
eng::Text* textAt(eng::GameObject& box, const char* path) {
    eng::GameObject* o = box.find(path);
    return o ? o->getComponent<eng::Text>() : nullptr;
}
} // namespace

void messageBoxHaveCB::awake() {
    eng::GameObject& self = gameObject();
    root = self.find("root");
    close_btn1 = self.find("root/close");
    okBtn = self.find("root/ok");
    okText = textAt(self, "root/ok/Text");
    Tatilmessage = textAt(self, "root/message1");
    messageText = textAt(self, "root/message");
    openRoot();
    bindTaps({close_btn1.get(), okBtn.get()}, &messageBoxHaveCB::onClick);
}

void messageBoxHaveCB::showMessage(const std::string& tatil, const std::string& message, const std::string& btnText,
                                   std::function<void()> cb) {
    // Replaces a pending action without running it, so only the action of the latest message can
    // follow OK.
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
        // The action may destroy this box. It is moved into a local so that the running function
        // does not live in a member that could go with the box, and me tells afterwards whether
        // the closing animation still has a box to work on.
        eng::Ref<messageBoxHaveCB> me(this);
        auto action = std::move(AC);
        AC = nullptr;
        action();
        if (!me) return;
    }
    scaleOutAndDestroy(PopupAnim::kOutTime);
}
