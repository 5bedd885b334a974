#pragma once
#include "core/input/PointerReceiver.h"
#include "engine/object/callback.h"

// Binds a handler that receives the bound node. A later binding of the same type replaces it; a
// handler made with eng::owned does nothing once its owner is gone.
class NewEventInterface : public PointerReceiver {
public:
    using callBC = eng::Callback<void(eng::GameObject*)>;

    static NewEventInterface* Get(eng::GameObject* go);
    static void AddOnEvent(eng::GameObject* go, callBC bc, const std::string& nType);
};
