#pragma once
#include <string>

#include "engine/object/game_object.h"

// The HUD label with the selected item's name: copies its hidden child "item" under its child
// "root" for each item shown.
class ShowText : public eng::Component {
public:
    static eng::Ref<ShowText> instance;
    eng::Ref<eng::GameObject> itemNameShow;
    eng::Ref<eng::GameObject> root;
    float showTime = 0; // not used

    static void reflect(eng::Reflect<ShowText>& r) {
        r.field("showTime", &ShowText::showTime);
        r.message("showText", &ShowText::showText);
    }

    void start() override;
    void showText(const std::string& itemName);
    void heidText();
};
