#pragma once
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

// The store prompt: interface text 27, a go-to-shop button (which shows the waiting spinner for
// 5 seconds) and a close button; either scales it out and destroys it.
class messageBox : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> shop_btn;
    eng::Ref<eng::GameObject> close_btn1;
    eng::Ref<eng::Text> message;
    eng::Ref<eng::Text> tipText; // not used

    static void reflect(eng::Reflect<messageBox>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, shop_btn, "root/gotoShop");
        ENG_CHILD(r, close_btn1, "root/close");
        ENG_CHILD(r, message, "root/message");
        r.message("onClick", &messageBox::onClick);
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onClick(eng::GameObject* obj);

private:
    bool closing_ = false;
};
