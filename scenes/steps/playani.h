#pragma once
#include <string>

#include "scenes/objects/baseGuizi.h"

// A step that completes a while after it is shown, while its animation plays, with an optional
// sound when it starts. One delay at a time: showing it again before it fires starts no other.
class playani : public baseGuizi {
public:
    float time = 0;
    bool hasVoide = false;
    std::string voideName;
    int timeID = 0; // the pending timer, 0 none

    static void reflect(eng::Reflect<playani>& r);

    void onEnable() override;
    void onDestroy() override;
    void callbc(int id, eng::GameObject* obj);
};

// The same delay started on every enabling (two enablings, two completions), after resolving the
// view it notifies; it completes without a prerequisite test.
class playani_awake : public baseGuizi {
public:
    float time = 0;
    bool hasVoide = false;
    std::string voideName;

    static void reflect(eng::Reflect<playani_awake>& r);

    void onEnable() override;
    void callbc(int id, eng::GameObject* obj);
};
