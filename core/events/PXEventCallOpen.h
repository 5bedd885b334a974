#pragma once
#include <vector>

#include "core/events/EventName.h"
#include "engine/object/game_object.h"

// Shows a list of objects when an event of the event centre fires.
class PXEventCallOpen : public eng::Component {
public:
    EventName mEventName = EventName::NEW_LEFTHAND_SHOW;
    std::vector<eng::Ref<eng::GameObject>> goj;

    static void reflect(eng::Reflect<PXEventCallOpen>& r) {
        r.field("mEventName", &PXEventCallOpen::mEventName);
        r.field("goj", &PXEventCallOpen::goj);
        r.message("Open", &PXEventCallOpen::Open);
    }

    void awake() override;
    void Open();
};
