#pragma once
#include <string>

#include "scenes/rooms/guiziContlBase.h"

// The root of an event view: a modal panel that scales in and shows its objects from their saved
// open states (stored with scene 0).
class Event_guiziContl : public guiziContlBase {
public:
    static void reflect(eng::Reflect<Event_guiziContl>& r);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void Click(eng::GameObject* tr) override;
    void initChildRoot();

private:
    bool enabledOnce_ = false;
};
