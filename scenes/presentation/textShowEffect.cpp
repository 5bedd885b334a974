/*
 * Plays a list of captions on one label as a ring of callbacks. showCaption fades the text in and
 * sets a timer, fadeOut fades it away, and captionDone moves `index` on and either begins the next
 * round or calls onOpen. start checks the list and the label beforehand, and a failed check
 * completes the step at once.
 */
#include "scenes/presentation/textShowEffect.h"

#include "core/util/DesignerFault.h"
#include "core/texts/otherInfo.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"

ENG_REGISTER(textShowEffect);
ENG_REGISTER(textShowEffectNormal);

void textShowEffect::reflect(eng::Reflect<textShowEffect>& r) {
    r.base<baseGuizi>();
    r.field("text", &textShowEffect::text);
    r.field("textTR", &textShowEffect::textTR);
    r.field("infoIDList", &textShowEffect::infoIDList);
    r.field("index", &textShowEffect::index);
    r.field("inTime", &textShowEffect::inTime);
    r.field("stalTime", &textShowEffect::stalTime);
    r.field("outTime", &textShowEffect::outTime);
}

void textShowEffect::start() {
    textTR = gameObject().findChild("Text");
    if (!text && textTR) text = textTR->getComponent<eng::Text>();
    // `index` may start above 0: with three ids and index 1, the second and third are shown.
    if (infoIDList.empty() || index < 0 || index >= static_cast<int>(infoIDList.size())) {
        designerFault(*this, "textShowEffect: no caption to show on " + gameObject().path());
        return onOpen();
    }
    if (!text) {
        designerFault(*this, "textShowEffect: " + gameObject().path() + " has no child \"Text\" with a text");
        return onOpen();
    }
    if (grows()) eng::Tweens::scale(*textTR, 1.5f, inTime);
    text->setAlpha(0);
    showCaption();
}

void textShowEffect::showCaption() {
    eng::Text* t = text.get();
    if (!t) return;
    t->setText(otherInfo::getInfo(infoIDList[static_cast<size_t>(index)]));
    eng::Tweens::fade(*t, 1, inTime);
    // The wait counts from the start of the fade-in: with inTime 0.5 and stalTime 2, the fade-out
    // begins after 2.5 seconds.
    timerManager::GetInstance().addTimer(inTime + stalTime, eng::owned(this, [this](int, eng::GameObject*) { fadeOut(); }));
}

void textShowEffect::fadeOut() {
    eng::Text* t = text.get();
    if (!t) return;
    eng::Tweens::fade(*t, 0, outTime).onComplete(eng::owned(this, [this] { captionDone(); }));
}

void textShowEffect::captionDone() {
    ++index;
    if (index >= static_cast<int>(infoIDList.size())) return onOpen();
    showCaption();
}
