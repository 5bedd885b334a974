#pragma once
#include "core/events/EventName.h"
#include "engine/object/game_object.h"

// Removes its own object when an event of the event centre fires.
class PXEventCallDestroy : public eng::Component {
public:
    EventName mEventName = EventName::NEW_LEFTHAND_SHOW;

    static void reflect(eng::Reflect<PXEventCallDestroy>& r) {
        r.field("mEventName", &PXEventCallDestroy::mEventName);
        r.message("DestroySelf", &PXEventCallDestroy::DestroySelf);
    }

    void awake() override;
    void DestroySelf();
};
