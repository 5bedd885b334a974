#pragma once
#include <string>

#include "engine/object/game_object.h"

// The root of an event view: a modal panel that scales in and shows its objects from their saved
// open states (stored with scene 0).
class Event_guiziContl : public eng::Component {
public:
    std::string CallObjName;
    std::string openOverMethod;
    eng::Ref<eng::GameObject> CallObj;
    eng::Ref<eng::GameObject> returnBtn;
    eng::Ref<eng::GameObject> root;
    float startTime = 0;
    bool isInit = false;
    int levelInGame = 0;

    static void reflect(eng::Reflect<Event_guiziContl>& r);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void Click(eng::GameObject* tr);
    void over();
    void initChildRoot();

private:
    bool enabledOnce_ = false;
};
