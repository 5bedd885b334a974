#pragma once
#include "core/input/PointerReceiver.h"

// Binds a message by method name, sent to a target object with the tapped object as argument.
class EventInterface : public PointerReceiver {
public:
    static EventInterface* Get(eng::GameObject* go);
    static void AddOnEvent(eng::GameObject* go, eng::GameObject* parent, const std::string& funcname,
                           const std::string& nType);
};
