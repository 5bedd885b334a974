#pragma once
#include "engine/object/game_object.h"

// The phone message view: a fixed text in the device language and a return button.
class Event_phone : public eng::Component {
public:
    eng::Ref<eng::GameObject> return_btn;
    eng::Ref<eng::GameObject> te;

    static void reflect(eng::Reflect<Event_phone>& r);

    void start() override;
    void Click(eng::GameObject* go);
    static const char* message();
};
