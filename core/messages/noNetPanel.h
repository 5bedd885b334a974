#pragma once
#include "engine/object/game_object.h"

// The no-network box ("Prefabs/public/NoNetPanel"): interface texts 14 to 17 and a button that
// quits the game.
class noNetPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> closeGame_btn;

    static void reflect(eng::Reflect<noNetPanel>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, closeGame_btn, "root/leaveGame");
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void Click(eng::GameObject* node);
};
