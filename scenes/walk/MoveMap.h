#pragma once
#include <string>

#include "engine/object/game_object.h"

// Scroll parallax: as the content scrolls, the first layer follows at its offset and the second at
// twice the rate. The numbered variants keep the scroll position of their room.
class MoveMap : public eng::Component {
public:
    eng::Ref<eng::GameObject> Content;
    float layer1_width = 0, layer2_width = 0, layer3_width = 0, layer4_width = 0, layer5_width = 0, layer6_width = 0;
    eng::Ref<eng::GameObject> store1, store2, store3, store4, store5, store6;
    float NowPos = 0;
    float startPosX = 0;

    static void reflect(eng::Reflect<MoveMap>& r);
    void awake() override;
    void OnValueChange();

protected:
    // The preference key of the scroll position, or null for none.
    virtual const char* positionKey() const { return nullptr; }
    void savePosition();
};

// Saved when the room is destroyed, hidden, or the game quits.
class MoveMapSaved : public MoveMap {
public:
    void onDisable() override { savePosition(); }
    void onDestroy() override { savePosition(); }
    void onApplicationQuit() override { savePosition(); }
};

class MoveMap_s16 : public MoveMapSaved {
public:
    static void reflect(eng::Reflect<MoveMap_s16>& r) { r.base<MoveMap>(); }

protected:
    const char* positionKey() const override { return "s16Position"; }
};

class MoveMap_s5 : public MoveMapSaved {
public:
    static void reflect(eng::Reflect<MoveMap_s5>& r) { r.base<MoveMap>(); }

protected:
    const char* positionKey() const override { return "s5Position"; }
};

class MoveMap_s6 : public MoveMapSaved {
public:
    static void reflect(eng::Reflect<MoveMap_s6>& r) { r.base<MoveMap>(); }

protected:
    const char* positionKey() const override { return "s6Position"; }
};
