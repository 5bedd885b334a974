#pragma once
#include "engine/ui/image.h"

// Screen fades that remove themselves when done.

// Its image fades in over 0.3 s, and 2 s after creation out again over 0.3 s.
class heitolight : public eng::Component {
public:
    eng::Ref<eng::Image> myImage;

    static void reflect(eng::Reflect<heitolight>& r) { r.field("myImage", &heitolight::myImage); }
    void awake() override;

private:
    void fadeAway();
};

// The image of its first child fades to black over 2 s.
class heiping : public eng::Component {
public:
    static void reflect(eng::Reflect<heiping>&) {}
    void awake() override;
};

// The image of its first child fades from black over 2 s.
class lingping : public eng::Component {
public:
    static void reflect(eng::Reflect<lingping>&) {}
    void awake() override;
};
