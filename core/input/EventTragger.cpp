/*
 * Sends one chosen event to the event centre when this component reaches one chosen moment of its
 * life: the life callbacks each hand their own moment to at(), which triggers on a match and
 * otherwise does nothing.
 */
#include "core/input/EventTragger.h"

#include <string>

#include "core/util/DesignerFault.h"
#include "core/events/EventCenterManager.h"
#include "engine/base/log.h"

ENG_REGISTER(EventTragger);

void EventTragger::awake() {
    const int moment = static_cast<int>(myEventLiftCycle);
    const int event = static_cast<int>(myEventName);
    if (moment < 0 || moment > static_cast<int>(EventLiftCycle::OnDestory))
        designerFault(*this,
                      "EventTragger on " + gameObject().path() + ": no moment " + std::to_string(moment) + ", never fires");
    if (event < 0 || event >= kEventNameCount)
        designerFault(*this, "EventTragger on " + gameObject().path() + ": no event " + std::to_string(event));
    // Awake takes the same path as the other moments, after both settings have been checked, so a
    // bad setting is reported before anything fires.
    at(EventLiftCycle::Awake);
}

void EventTragger::at(EventLiftCycle moment) {
    if (moment == myEventLiftCycle) EventCenterManager::Instance().TriggerEvent(myEventName);
}
