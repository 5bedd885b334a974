/*
 * Pays `cost` in gold on a tap and then runs OtherCheck of the operation it points to, followed by
 * the analytics event.
 */
#include "puzzles/frame/useGoldSkip.h"

#include "core/util/DesignerFault.h"
#include "core/messages/goldShort.h"
#include "core/state/GameManager.h"
#include "core/input/NewEventInterface.h"
#include "engine/base/log.h"
#include "puzzles/frame/puzzleEvent.h"

ENG_REGISTER(useGoldSkip);

void useGoldSkip::reflect(eng::Reflect<useGoldSkip>& r) {
    // The member named baseGuizi hides the class of that name in here, so the class needs the
    // leading "::".
    r.base<::baseGuizi>();
    r.field("cost", &useGoldSkip::cost);
    r.field("baseGuizi", &useGoldSkip::baseGuizi);
    r.field("EventName", &useGoldSkip::EventName);
    r.field("key", &useGoldSkip::key);
    r.field("value", &useGoldSkip::value);
    r.message("Click", &useGoldSkip::Click);
}

void useGoldSkip::awake() {
    ::baseGuizi::awake();
    NewEventInterface::AddOnEvent(&gameObject(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }),
                                  "onClick");
}

void useGoldSkip::Click(eng::GameObject*) {
    // Without enough gold nothing is completed and no event is sent.
    if (!GameManager::GetInstance().useGolds(cost)) return offerVideoForGold();
    // OtherCheck may destroy this object; the reference tells whether EventName, key and value can
    // still be read.
    eng::Ref<useGoldSkip> self(this);
    if (auto* target = baseGuizi.get()) {
        target->OtherCheck();
    } else {
        designerFault(*this, "useGoldSkip \"" + gameObject().name() + "\" has no operation to complete");
    }
    if (self) sendPuzzleEvent(EventName, key, value);
}
