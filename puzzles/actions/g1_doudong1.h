#pragma once
#include "scenes/objects/baseGuizi.h"

// A shake that plays on creation and completes when it ends; it takes no input.
class g1_doudong1 : public baseGuizi {
public:
    eng::Ref<eng::GameObject> tr; // the object shaken
    int time = 1;                 // how many times the shake plays; below 1 counts as one

    static void reflect(eng::Reflect<g1_doudong1>& r);

    void awake() override;
};
