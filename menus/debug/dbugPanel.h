#pragma once
#include "engine/object/game_object.h"

// The testers' debug bar: button "1" opens the view-by-name input, "2" the item-by-name input.
class dbugPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> btn1;
    eng::Ref<eng::GameObject> btn2;

    void start() override;
    void Click(eng::GameObject* obj);
};
