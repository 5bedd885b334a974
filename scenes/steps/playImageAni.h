#pragma once
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "scenes/objects/baseGuizi.h"

// A picture sequence on the object's own image: `images` one after another, `showTime` seconds for
// all of them, restarted on every enabling; it completes when the last one has had its time, and
// the last picture stays.
class playImageAni : public baseGuizi {
public:
    std::vector<std::string> images; // sprite paths
    float showTime = 0;
    eng::Ref<eng::Image> myImage;
    int index = 0;
    float oneShow = 0;
    int timerID = 0;

    static void reflect(eng::Reflect<playImageAni>& r);

    void onEnable() override;
    void showImage();
    void next(int id, eng::GameObject* obj);
};
