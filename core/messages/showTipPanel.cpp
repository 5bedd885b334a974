/*
 * Runs two hint toasts that look up a tip row, show it, and use a timer followed by an image fade
 * to end their own life. The first fades in and simply disappears. The second appears at full
 * strength, can be reused for a new row while one is pending, and reports the end through a
 * callback. Each class keeps its latest awakened toast in a static instance.
 */
#include "core/messages/showTipPanel.h"

#include "core/texts/GameTIshi.h"
#include "core/timers/timerManager.h"
#include "engine/base/statics.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"

eng::Ref<showTipPanel> showTipPanel::instance;
eng::Ref<showTipPanel_new> showTipPanel_new::instance;

ENG_REGISTER(showTipPanel);
ENG_REGISTER(showTipPanel_new);
// Static references outlast the objects they name, so both are emptied on a reset.
ENG_ON_RESET([] {
    showTipPanel::instance.reset();
    showTipPanel_new::instance.reset();
});

namespace {
// A template because the two toasts share field names but no base class that holds them.
template <class Toast>
void bindParts(Toast& t) {
    t.talk = t.gameObject().find("info");
    if (eng::GameObject* info = t.talk.get()) t.talkImage = info->template getComponent<eng::Image>();
    if (eng::GameObject* text = t.gameObject().find("info/Text")) t.talkText = text->template getComponent<eng::Text>();
}

void destroyNow(eng::GameObject& o) { eng::Engine::current().world().destroy(&o); }
} // namespace

// ---- showTipPanel ------------------------------------------------------------------------------

void showTipPanel::awake() {
    bindParts(*this);
    instance = this;
}

void showTipPanel::showTalk(int id) {
    // talkID starts at 0, so row 0 counts as already shown and does nothing.
    if (id == talkID) return;
    talkID = id;
    talkinfo = GameTIshi::getInfo(id);
    if (talkText) talkText->setText(talkinfo);
    if (eng::Image* img = talkImage.get()) eng::Tweens::fade(*img, 1, kFadeTime);
    // The timer starts together with the fade-in: the image is opaque at 0.5 s, begins to fade at
    // 2 s and is gone at 2.5 s.
    timerManager::GetInstance().addTimer(kShowTime,
                                         eng::owned(this, [this](int, eng::GameObject*) { fadeOutAndDestroy(); }));
}

void showTipPanel::fadeOutAndDestroy() {
    eng::Image* img = talkImage.get();
    if (!img) {
        destroyNow(gameObject());
        return;
    }
    eng::Tweens::fade(*img, 0, kFadeTime).onComplete(eng::owned(gameObject(), [o = &gameObject()] { destroyNow(*o); }));
}

// ---- showTipPanel_new --------------------------------------------------------------------------

void showTipPanel_new::awake() {
    bindParts(*this);
    instance = this;
}

void showTipPanel_new::showTalk(int id, float showTime, OverCallback cb) {
    if (id == talkID) return;
    // Nonzero from the start of the timer until the final fade has finished, so a row arriving
    // during the fade also counts as a replacement.
    if (timeID != 0) {
        timerManager::GetInstance().cancelTimer(timeID);
        timeID = 0;
        // Taken out of the member before the call, so the replaced callback cannot run a second
        // time when the new row ends.
        auto replaced = std::move(callB);
        callB = nullptr;
        if (replaced) replaced();
    }
    callB = std::move(cb);
    talkID = id;
    talkinfo = GameTIshi::getInfo(id);
    if (talkText) talkText->setText(talkinfo);
    if (eng::Image* img = talkImage.get()) {
        // Stops a fade left from the previous row, whose completion would destroy the toast while
        // it shows the new one.
        eng::Tweens::kill(*img);
        img->setAlpha(1);
    }
    timeID = timerManager::GetInstance().addTimer(showTime, eng::owned(this, [this](int, eng::GameObject*) { onTimeUp(); }));
}

void showTipPanel_new::onTimeUp() {
    // Shared by both endings below. The callback is moved to a local and runs after the removal is
    // requested, so it no longer depends on the member. With a showTime of 3, the fade starts at 3
    // s and the callback runs at 4 s.
    auto finish = eng::owned(this, [this] {
        timeID = 0;
        auto cb = std::move(callB);
        callB = nullptr;
        destroyNow(gameObject());
        if (cb) cb();
    });
    if (eng::Image* img = talkImage.get()) eng::Tweens::fade(*img, 0, kFadeTime).onComplete(finish);
    else finish();
}
