#pragma once
#include "engine/object/game_object.h"

// A proximity zone: its marker "root" shows while the walking character (tagged "player") is inside.
class jiance : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;

    static void reflect(eng::Reflect<jiance>& r) { ENG_CHILD(r, root, "root"); }
    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onTriggerStay2D(eng::Collider2D& other) override;
    void onTriggerExit2D(eng::Collider2D& other) override;
};
