/*
 * Fills a message view with a text chosen by language and lets its button go back one view.
 * start() finds the children by name and wires the button to the message "Click"; reflect()
 * registers that same name, so the two strings must stay equal.
 */
#include "scenes/views/Event_phone.h"

#include "core/input/EventInterface.h"
#include "core/state/GameManager.h"
#include "core/panels/PanelManager.h"
#include "core/audio/audioManager.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"

ENG_REGISTER(Event_phone);

void Event_phone::reflect(eng::Reflect<Event_phone>& r) { r.message("Click", &Event_phone::Click); }

const char* Event_phone::message() {
    // Any language other than Chinese gets the English text.
    if (GameManager::Language() == GameLanguage::Chinese)
        return "我需要电脑里的一个文件，通过电子邮件发给我，作为回报，我会告诉你开门密码";
    return "I need a file on the computer and send it to me via email. In return, I'll tell you the password";
}

void Event_phone::start() {
    return_btn = gameObject().findChild("return");
    te = gameObject().findChild("info");
    EventInterface::AddOnEvent(return_btn.get(), &gameObject(), "Click", "onClick");
    if (auto* text = te ? te->getComponent<eng::Text>() : nullptr) text->setText(message());
}

void Event_phone::Click(eng::GameObject* go) {
    if (!go) return;
    eng::Log::debug(go->name());
    audioManager::PlayEffect("music/btnCommon");
    PanelManager::GetInstance().lastPanel(true, false);
}
