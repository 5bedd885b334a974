#pragma once
#include "scenes/objects/baseGuizi.h"

// Wriggling free: each accepted tap on the object turns it +14, -14 and back to 0 degrees over 1.5
// seconds; the third finished wriggle, and every later one, completes.
class g1_jietuo : public baseGuizi {
public:
    static constexpr float kWriggleTime = 1.5f;

    int timer = 0; // finished wriggles
    bool canop = false;

    static void reflect(eng::Reflect<g1_jietuo>& r);

    void awake() override;
    void Click(eng::GameObject* node);
    void loop();

private:
    void wriggled(int id, eng::GameObject* obj);
};
