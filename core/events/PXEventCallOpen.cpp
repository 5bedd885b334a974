/*
 * Registers for mEventName on awake and, when that event fires, activates the objects of goj that
 * still exist.
 */
#include "core/events/PXEventCallOpen.h"

#include "core/events/EventCenterManager.h"
#include "engine/base/log.h"

ENG_REGISTER(PXEventCallOpen);

void PXEventCallOpen::awake() {
    EventCenterManager::Instance().RegisterEvent(mEventName, eng::owned(this, [this] { Open(); }));
}

void PXEventCallOpen::Open() {
    eng::Log::debug("销毁自己");
    for (const auto& g : goj)
        if (eng::GameObject* o = g.get()) o->setActive(true);
}
