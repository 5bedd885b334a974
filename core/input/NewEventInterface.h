#pragma once
#include "core/input/PointerReceiver.h"

// Binds a handler that receives the bound node. A later binding of the same type replaces it.
class NewEventInterface : public PointerReceiver {
public:
    using callBC = std::function<void(eng::GameObject*)>;

    static NewEventInterface* Get(eng::GameObject* go);
    static void AddOnEvent(eng::GameObject* go, callBC bc, const std::string& nType);
};
