#pragma once
#include <string>

#include "engine/object/game_object.h"

// The letter view: one particular letter, its picture in the device language ("rj/" + name + "_c"
// in Chinese, "_u" otherwise).
class zhi1OBJCC : public eng::Component {
public:
    eng::Ref<eng::GameObject> btn_return;
    eng::Ref<eng::GameObject> image;

    static void reflect(eng::Reflect<zhi1OBJCC>& r);

    void start() override;
    void show();
    void Click(eng::GameObject* go);
    // The picture of that letter for the current language.
    static std::string picturePath(const std::string& itemName);
};
