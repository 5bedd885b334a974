#pragma once
#include "engine/object/game_object.h"

// The about panel ("Prefabs/public/aboutPanel"): a close button and a button to the maker's page.
class aboutPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> close_btn;
    eng::Ref<eng::GameObject> gotoFSBOOK;

    static void reflect(eng::Reflect<aboutPanel>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, close_btn, "root/close");
        ENG_CHILD(r, gotoFSBOOK, "root/btn");
        r.message("onClick", &aboutPanel::onClick);
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // The close button: scales out and shows the menu again.
    void onClick(eng::GameObject* obj);
    // The page button.
    void Click(eng::GameObject* tr);

private:
    bool closing_ = false;
};
