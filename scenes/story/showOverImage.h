#pragma once
#include <string>
#include <vector>

#include "engine/object/game_object.h"

// An ending slideshow: each picture fades in on the object's own image and is held; the last one
// stays until the slideshow removes itself.
class showOverImage : public eng::Component {
public:
    std::vector<std::string> images;
    eng::Ref<eng::GameObject> myImage;
    int index = 0;
    float fadeSpeed = 1;
    float showSpeed = 1;

    static void reflect(eng::Reflect<showOverImage>& r);
    void start() override;

private:
    void showPicture();
    void next();
};

// The end credits: scrolls `text` up to its last line.
class showOverText : public eng::Component {
public:
    eng::Ref<eng::GameObject> text;

    static void reflect(eng::Reflect<showOverText>& r) { r.field("text", &showOverText::text); }
    void start() override;
};
