#include "core/timers/Timedestory.h"

#include "core/timers/timerManager.h"
#include "engine/time/engine.h"

ENG_REGISTER(Timedestory);

void Timedestory::start() {
    // The object goes as user data: a handle that reads as null when something else destroyed it.
    timerManager::GetInstance().addTimer(
        time,
        [](int, eng::GameObject* self) {
            if (self) eng::Engine::current().world().destroy(self);
        },
        &gameObject());
}
