/*
 * Runs a message box that is hidden and reused rather than destroyed after OK. Enabling it plays
 * the opening animation, showMessage() fills it and may cancel a close in progress, and onClick()
 * starts the close that ends in hiding. The store button is the exception: it destroys the box.
 * The closing_ flag ties these paths together.
 */
#include "core/messages/messageShow.h"

#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/state/GameManager.h"
#include "engine/time/engine.h"

ENG_REGISTER(messageShow);

namespace {
eng::Text* textAt(eng::GameObject& box, const char* path) {
    eng::GameObject* o = box.find(path);
    return o ? o->getComponent<eng::Text>() : nullptr;
}
} // namespace

void messageShow::awake() {
    eng::GameObject& self = gameObject();
    root = self.find("root");
    close_btn1 = self.find("root/ok");
    storeBtn = self.find("root/storeBtn");
    Tatilmessage = textAt(self, "root/message1");
    messageText = textAt(self, "root/message");
    // Remembers the template's position, because showMessage moves the text for type 1 and must
    // put it back for other types.
    if (messageText) textHome_ = messageText->transform().localPosition();
    EventInterface::AddOnEvent(close_btn1.get(), &self, "onClick", "onClick");
    NewEventInterface::AddOnEvent(storeBtn.get(), eng::owned(this, [this](eng::GameObject*) { onStore(); }), "onClick");
}

void messageShow::onEnable() { scaleIn(); }

void messageShow::scaleIn() {
    closing_ = false;
    openRoot();
}

void messageShow::showMessage(const std::string& tatil, const std::string& message, int messageType) {
    // A message that arrives while the box is closing keeps it open.
    if (closing_) {
        // Cleared before the kill, because killing the tween runs its done callback; with the flag
        // still set, that callback would hide the box just as the new message arrives.
        closing_ = false;
        close_.kill();
        scaleIn();
    }
    if (Tatilmessage) Tatilmessage->setText(tatil);
    if (messageText) messageText->setText(message);
    const bool store = messageType == 1;
    if (messageText) {
        // Starts from the remembered place each time. With a home height of 10, type 1 puts the
        // text at 33 and a following type 0 returns it to 10.
        eng::Vec3 at = textHome_;
        if (store) at.y = 33;
        messageText->transform().setLocalPosition(at);
    }
    if (eng::GameObject* b = storeBtn.get()) b->setActive(store);
}

void messageShow::onClick(eng::GameObject*) {
    if (closing_) return;
    audioManager::PlayEffect("music/btnCommon");
    eng::GameObject* r = root.get();
    // Without a root there is nothing to animate, so the box hides at once and closing_ stays
    // false for the next opening.
    if (!r) {
        gameObject().setActive(false);
        return;
    }
    beginClose();
    close_ = PopupAnim::scaleOut(*r, PopupAnim::kOutTime, eng::owned(this, [this] {
        if (!closing_) return;
        closing_ = false;
        gameObject().setActive(false);
    }));
}

void messageShow::onStore() {
    if (storeUsed_) return;
    // The removal is deferred, so a second tap could still arrive before it; the flag keeps the
    // store from opening twice.
    storeUsed_ = true;
    audioManager::PlayEffect("music/btnCommon");
    GameManager::GetInstance().showStore();
    eng::Engine::current().world().destroy(&gameObject());
}
