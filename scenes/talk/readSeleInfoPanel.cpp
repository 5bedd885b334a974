/*
 * Offers a set of options and reports the one that is tapped. awake finds the buttons and labels
 * and wires each tap to SeleClick, so it has to run before showTalk can fill them. showTalk splits
 * the options into two parallel lists, follow-up ids and texts, in which option k sits at index k
 * - 1. SeleClick turns the tapped node back into k, starts the follow-up talk, runs the callback
 * and destroys the panel.
 */
#include "scenes/talk/readSeleInfoPanel.h"

#include <algorithm>
#include <charconv>

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "core/texts/seleInfos.h"
#include "engine/base/statics.h"
#include "engine/time/engine.h"
#include "scenes/talk/talkPanelParts.h"

eng::Ref<readSeleInfoPanel> readSeleInfoPanel::instance;

ENG_REGISTER(readSeleInfoPanel);
// The static reference outlives a single panel, so it is also cleared when the engine resets.
ENG_ON_RESET([] { readSeleInfoPanel::instance.reset(); });

namespace {

using talkPanelParts::part;

// A follow-up talk id; 0 (no talk) for anything that is not a whole number.
int followUpId(const eng::Component& who, const std::string& text) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Parsing must use up the whole text: "12" gives 12, while "12a" stops at the letter, is
    // reported and gives 0. A number too large for an int also ends here. Empty text gives 0
    // without a report.
    if (ec != std::errc() || p != text.data() + text.size()) {
        if (!text.empty()) designerFault(who, "choice option with a bad follow-up talk id: " + text);
        return 0;
    }
    return v;
}
} // namespace

void readSeleInfoPanel::reflect(eng::Reflect<readSeleInfoPanel>& r) {
    r.message("SeleClick", &readSeleInfoPanel::SeleClick);
}

void readSeleInfoPanel::awake() {
    eng::GameObject& self = gameObject();
    talk = self.findChild("info");
    eng::GameObject* info = talk.get();
    talkImage = part<eng::Image>(info);
    eng::Ref<eng::GameObject>* buttons[] = {&seleA, &seleB, &seleC, &seleD};
    eng::Ref<eng::Text>* texts[] = {&talkText_A, &talkText_B, &talkText_C, &talkText_D};
    for (int k = 0; k < 4; ++k) {
        // Buttons are the children named "1" to "4" of "info". A missing one leaves null
        // references, which the later loops skip.
        eng::GameObject* btn = info ? info->findChild(std::to_string(k + 1)) : nullptr;
        *buttons[k] = btn;
        *texts[k] = part<eng::Text>(btn ? btn->findChild("Text") : nullptr);
    }
    nextText = part<eng::Text>(self.find("next/Text"));
    passText = part<eng::Text>(self.find("pass/Text"));
    pbaiText = part<eng::Text>(info ? info->findChild("pbj") : nullptr);
    instance = this;
    for (int k = 1; k <= 4; ++k)
        if (eng::GameObject* btn = optionButton(k))
            NewEventInterface::AddOnEvent(btn, eng::owned(this, [this](eng::GameObject* o) { SeleClick(o); }), "onClick");
    isinit = true;
}

void readSeleInfoPanel::onDestroy() {
    // Clears the reference only if it still points here, so a panel that has since taken over
    // instance keeps it.
    if (instance.get() == this) instance.reset();
}

eng::GameObject* readSeleInfoPanel::optionButton(int k) const {
    const eng::Ref<eng::GameObject>* buttons[] = {&seleA, &seleB, &seleC, &seleD};
    return k >= 1 && k <= 4 ? buttons[k - 1]->get() : nullptr;
}

eng::Text* readSeleInfoPanel::optionText(int k) const {
    const eng::Ref<eng::Text>* texts[] = {&talkText_A, &talkText_B, &talkText_C, &talkText_D};
    return k >= 1 && k <= 4 ? texts[k - 1]->get() : nullptr;
}

void readSeleInfoPanel::showTalk(int talkID, seleOverCallback CB, int seleNumb) {
    // Clamped to 1 to 4 because there are four buttons; 7 becomes 4 and 0 becomes 1.
    seleNUMB = std::clamp(seleNumb, 1, 4);
    callB = std::move(CB);
    const auto* options = seleInfos::getTalkList(talkID);
    if (!options) {
        designerFault(*this, "choice " + std::to_string(talkID) + " has no options; the panel closes");
        eng::Engine::current().world().destroy(&gameObject());
        return;
    }
    OverTalkID.clear();
    ShowText.clear();
    // The shorter of the request and the list wins: with seleNumb 3 and two options, shown is 2
    // and buttons 3 and 4 are hidden below.
    const int shown = std::min(seleNUMB, static_cast<int>(options->size()));
    for (int k = 1; k <= shown; ++k) {
        const std::string& option = (*options)[static_cast<size_t>(k - 1)];
        const size_t bar = option.find('|');
        OverTalkID.push_back(option.substr(0, bar));
        ShowText.push_back(bar == std::string::npos ? "" : option.substr(bar + 1));
        if (eng::Text* label = optionText(k)) label->setText(std::to_string(k) + ": " + ShowText.back());
    }
    for (int k = shown + 1; k <= 4; ++k)
        if (eng::GameObject* btn = optionButton(k)) btn->setActive(false);
}

void readSeleInfoPanel::SeleClick(eng::GameObject* option) {
    int k = 0;
    // k stays 0 for a null node or one that is not an option button.
    for (int i = 1; i <= 4; ++i)
        if (option && optionButton(i) == option) k = i;
    // The size of OverTalkID limits k to the options showTalk filled in, and answered_ lets only
    // the first accepted tap through, so the callback cannot run twice.
    if (k == 0 || k > static_cast<int>(OverTalkID.size()) || answered_) return;
    answered_ = true;
    audioManager::PlayEffect("music/btnCommon");
    SeleIndex = k;
    const int followUp = followUpId(*this, OverTalkID[static_cast<size_t>(k - 1)]);
    if (followUp != 0) GameManager::GetInstance().showTalk(followUp, nullptr, "Canvas_ui/Root");
    // The callback may destroy this panel. It is therefore moved into a local before the call, and
    // the panel is destroyed afterwards only if the reference still holds.
    eng::Ref<readSeleInfoPanel> me(this);
    auto cb = std::move(callB);
    callB = nullptr;
    if (cb) cb(k);
    if (me) eng::Engine::current().world().destroy(&me->gameObject());
}
