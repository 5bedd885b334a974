#pragma once
#include "engine/object/game_object.h"

// The store-page prompt: "确定" opens the game's page in the application store, "取消" scales the
// prompt away and destroys the template instance that holds it (the prompt alone when it is not
// inside one).
class JumpPagePanel : public eng::Component {
public:
    void awake() override;
    void onOk();
    void onCancel();

    // The object cancel destroys: the parent when it is the prompt's own template instance.
    eng::GameObject& wrapper();

private:
    bool closing_ = false;
};
