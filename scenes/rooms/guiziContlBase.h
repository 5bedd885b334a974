#pragma once
#include <string>

#include "engine/object/game_object.h"

// What the close-up containers share: the view told on start, the return button that leaves the
// view, and the level of the saved states their children are shown from.
class guiziContlBase : public eng::Component {
public:
    std::string CallObjName;
    std::string openOverMethod;
    eng::Ref<eng::GameObject> CallObj;
    eng::Ref<eng::GameObject> returnBtn;
    eng::Ref<eng::GameObject> root;
    float startTime = 0;
    bool isInit = false;
    int levelInGame = 0;

    static void reflect(eng::Reflect<guiziContlBase>& r);

    virtual void Click(eng::GameObject* tr) = 0;
    // Leaves the view.
    void over();

protected:
    // Finds the child "return" (hidden first when asked) and sends its taps to Click.
    void bindReturn(bool hide);
    // Sends openOverMethod to the view CallObjName.
    void callView();
};
