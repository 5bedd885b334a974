/*
 * Runs one typing step: enabling it does the base set-up, looks the text up by TextID_ByOther,
 * works out how long typing takes and starts a tween whose end calls onOpen. A missing label is
 * reported and completes at once, so whatever is wired behind the step still happens.
 */
#include "scenes/presentation/readText.h"

#include <algorithm>

#include "core/util/DesignerFault.h"
#include "core/texts/otherInfo.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "scenes/talk/readMessagePanel.h"

ENG_REGISTER(readText);

void readText::reflect(eng::Reflect<readText>& r) {
    r.base<baseGuizi>();
    r.field("TextID_ByOther", &readText::TextID_ByOther);
    r.field("speed", &readText::speed);
    r.field("talkText", &readText::talkText);
}

void readText::onEnable() {
    baseGuizi::onEnable();
    if (!talkText) talkText = gameObject().getComponent<eng::Text>();
    eng::Text* label = talkText.get();
    if (!label) {
        designerFault(*this, "readText: " + gameObject().path() + " has no text to type into");
        return onOpen();
    }
    const std::string text = otherInfo::getInfo(TextID_ByOther);
    // A malformed tag or a negative speed must not make the time negative.
    const double duration = std::max(0.0, readMessagePanel::typingTime(text, speed));
    label->setText("");
    // Enabling again starts over from an empty label, so the earlier tween is stopped before its
    // handle is replaced.
    ter.kill();
    ter = eng::Tweens::typeText(*label, text, duration).onComplete(eng::owned(this, [this] { onOpen(); }));
}
