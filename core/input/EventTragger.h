#pragma once
#include "core/events/EventName.h"
#include "engine/object/game_object.h"

// Moments of a component's life; stored as numbers in scene data.
enum class EventLiftCycle {
    Awake = 0,
    Start = 1,
    OnEnable = 2,
    Update = 3,     // every frame while enabled
    LateUpdate = 4, // every frame while enabled, after all per-frame work
    OnDisable = 5,
    OnDestory = 6,
};

// Triggers myEventName on the event centre at the moment myEventLiftCycle of its own life.
class EventTragger : public eng::Component {
public:
    EventLiftCycle myEventLiftCycle = EventLiftCycle::Awake;
    EventName myEventName = EventName::NEW_LEFTHAND_SHOW;

    static void reflect(eng::Reflect<EventTragger>& r) {
        r.field("myEventLiftCycle", &EventTragger::myEventLiftCycle);
        r.field("myEventName", &EventTragger::myEventName);
    }

    void awake() override;
    void start() override { at(EventLiftCycle::Start); }
    void onEnable() override { at(EventLiftCycle::OnEnable); }
    void update() override { at(EventLiftCycle::Update); }
    void lateUpdate() override { at(EventLiftCycle::LateUpdate); }
    void onDisable() override { at(EventLiftCycle::OnDisable); }
    void onDestroy() override { at(EventLiftCycle::OnDestory); }

private:
    void at(EventLiftCycle moment);
};
