/*
 * Drives a talk from its first line to the destruction of the panel. showTalk loads the lines,
 * fades the box in and calls the derived showLine, which passes its text to typeLine. Once a line
 * is typed the "next" button appears, and its tap moves taskIndex on and shows another line or
 * closes. The derived panel calls findParts first, then bindButtons, and both before showTalk.
 */
#include "scenes/talk/talkPanelBase.h"

#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/texts/talkInfos.h"
#include "core/util/DesignerFault.h"
#include "engine/base/log.h"
#include "engine/time/engine.h"
#include "scenes/talk/talkPanelParts.h"

using talkPanelParts::part;

void talkPanelBase::reflect(eng::Reflect<talkPanelBase>& r) {
    r.field("speed", &talkPanelBase::speed);
    r.message("Click", &talkPanelBase::Click);
}

// A missing child leaves its reference null, and the methods below test for that before they use
// it.
void talkPanelBase::findParts() {
    eng::GameObject& self = gameObject();
    return_btn = self.findChild("return");
    avatar = self.findChild("avatar");
    other = self.findChild("other");
    talk = self.findChild("info");
    nextBtn = self.findChild("next");
    passBtn = self.findChild("pass");
    if (eng::GameObject* info = talk.get()) {
        pbjRoot = info->findChild("pbj");
        talkImage = info->getComponent<eng::Image>();
        talkText = part<eng::Text>(info->findChild("Text"));
        pbaiText = part<eng::Text>(pbjRoot.get());
    }
    nextText = part<eng::Text>(nextBtn ? nextBtn->findChild("Text") : nullptr);
}

void talkPanelBase::bindButtons(eng::GameObject* quickOverTalkClick) {
    for (auto* btn : {return_btn.get(), quickOverTalkClick, nextBtn.get(), passBtn.get()})
        if (btn) EventInterface::AddOnEvent(btn, &gameObject(), "Click", "onClick");
    if (nextBtn) nextBtn->setActive(false);
}

void talkPanelBase::showTalk(int talkID, talkOverCallback CB) {
    callB = std::move(CB);
    const auto* lines = talkInfos::getTalkList(talkID);
    talkList = lines ? *lines : std::vector<std::string>{};
    // An unknown id and an empty list end the same way: close still runs the end callback, so
    // whoever waits for the talk is not left hanging.
    if (talkList.empty()) {
        designerFault(*this, "talk " + std::to_string(talkID) + " has no lines; the panel closes");
        return close();
    }
    taskIndex = 0;
    beforeFirstLine();
    blinkArrow(true);
    if (eng::GameObject* info = talk.get()) info->setActive(true);
    eng::Image* box = talkImage.get();
    if (!box) return showLine();
    // The first line waits for the half-second fade of the box; without an image it is shown at
    // once.
    eng::Tweens::color(*box, {1, 1, 1, 1}, 0.5).ease(eng::Ease::Linear).onComplete(eng::owned(this, [this] { showLine(); }));
}

void talkPanelBase::blinkArrow(bool show) {
    eng::Text* arrow = nextText.get();
    if (!arrow) return;
    // Each finished tween starts its opposite, so the arrow types ">>>" for 0.5 seconds, clears
    // for 0.5 seconds and goes on like this without a stop condition.
    auto again = eng::owned(this, [this, show] { blinkArrow(!show); });
    eng::Tweens::typeText(*arrow, show ? ">>>" : "", 0.5).ease(eng::Ease::Linear).onComplete(again);
}

void talkPanelBase::typeLine(const std::string& text, double seconds, bool linear) {
    eng::Text* words = talkText.get();
    if (!words) return;
    words->setText("");
    if (nextBtn) nextBtn->setActive(false);
    // The previous typing has to end first, or two tweens would write to the same text.
    ter.kill();
    ter = eng::Tweens::typeText(*words, text, seconds);
    if (linear) ter.ease(eng::Ease::Linear);
    ter.onComplete(eng::owned(this, [this] {
        if (nextBtn) nextBtn->setActive(true);
    }));
}

void talkPanelBase::clearLine() {
    if (talkText) talkText->setText("");
}

void talkPanelBase::Click(eng::GameObject* go) {
    if (!go) return;
    audioManager::PlayEffect("music/btnCommon");
    // Buttons are told apart by node name, so renaming one in the prefab disables its action.
    const std::string& name = go->name();
    if (name == "return") {
        PanelManager::GetInstance().lastPanel(false, false);
    } else if (name == "next") {
        go->setActive(false);
        // With three lines, indexes 0 to 2 are shown; the tap that makes taskIndex 3 closes the
        // panel.
        ++taskIndex;
        clearLine();
        if (taskIndex < static_cast<int>(talkList.size())) return showLine();
        close();
    } else if (name == "pass") {
        go->setActive(false);
        close();
    } else if (name == "quickOverTalkClick") {
        // Finishes the current typing without touching taskIndex, so the line stays until "next"
        // is tapped.
        ter.complete();
    }
}

void talkPanelBase::close() {
    if (closing_) return; // the end callback runs once
    closing_ = true;
    leave();
    auto finish = eng::owned(this, [this] {
        // The callback is moved out first so that it survives if it destroys the panel while
        // running; me then tells whether the panel is still there.
        auto cb = std::move(callB);
        callB = nullptr;
        eng::Ref<talkPanelBase> me(this);
        if (cb) cb();
        if (me) eng::Engine::current().world().destroy(&gameObject()); // the end callback may have done it
    });
    eng::Image* box = talkImage.get();
    if (!box) return finish();
    fadeOut(*box).onComplete(finish);
}
