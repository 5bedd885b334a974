#pragma once
#include <vector>

#include "engine/object/game_object.h"

// Small effects that act on their own object after a while, or for ever.

// Removes its object `destoryTime` seconds after creation.
class flymaozi : public eng::Component {
public:
    float destoryTime = 0;

    static void reflect(eng::Reflect<flymaozi>& r) { r.delayField("destoryTime", &flymaozi::destoryTime); }
    void awake() override;
};

// A pointing hand: a second after each enabling it hides its parent and itself.
class handAni : public eng::Component {
public:
    static void reflect(eng::Reflect<handAni>&) {}
    void onEnable() override;
};

// Trembles in place for ever.
class g1_doudong : public eng::Component {
public:
    static void reflect(eng::Reflect<g1_doudong>&) {}
    void awake() override;
};

// Shows one of `items`, drawn uniformly, and hides the others.
class randomShowTip : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> items;

    static void reflect(eng::Reflect<randomShowTip>& r) { r.field("items", &randomShowTip::items); }
    void awake() override;
};

// Removes another object when created.
class destoryOtherOBJ : public eng::Component {
public:
    eng::Ref<eng::GameObject> obj;

    static void reflect(eng::Reflect<destoryOtherOBJ>& r) { r.field("obj", &destoryOtherOBJ::obj); }
    void awake() override;
};

// Opens the view "scene33" as soon as it is created.
class openSceneOnStart : public eng::Component {
public:
    static void reflect(eng::Reflect<openSceneOnStart>&) {}
    void awake() override;
};
