#include "core/events/PXEventCallDestroy.h"

#include "core/events/EventCenterManager.h"
#include "engine/base/log.h"
#include "engine/time/engine.h"

ENG_REGISTER(PXEventCallDestroy);

// The listener stays registered for the run; bound to this component, it is skipped once the
// component is gone.
void PXEventCallDestroy::awake() {
    EventCenterManager::Instance().RegisterEvent(mEventName, eng::owned(this, [this] { DestroySelf(); }));
}

void PXEventCallDestroy::DestroySelf() {
    eng::Log::debug("销毁自己");
    eng::Engine::current().world().destroy(&gameObject());
}
