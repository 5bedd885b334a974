#pragma once
#include <string>

#include "scenes/objects/baseGuizi.h"

// A step that leads on to another view of the level: a moment after it is shown it completes and
// opens the view `sceneName`, hiding the view below and marking it for automatic removal.
class loadScene : public baseGuizi {
public:
    std::string sceneName;

    static void reflect(eng::Reflect<loadScene>& r);

    void onEnable() override;
};
