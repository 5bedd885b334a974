#pragma once
#include "engine/object/game_object.h"

// The trigger zone at Kohl in the town: after the aunt, stops the walk and opens Kohl's tutorial
// animation; once his question is answered and before the fishing rod, leaving shows the right
// hand pointer.
class GuideKohl : public eng::Component {
public:
    static constexpr const char* kKohl = "Prefabs/Anim/新手教程04_柯尔";

    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onTriggerStay2D(eng::Collider2D&) override {}
    void onTriggerExit2D(eng::Collider2D& other) override;
};
