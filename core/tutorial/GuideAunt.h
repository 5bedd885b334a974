#pragma once
#include "engine/object/game_object.h"

// The trigger zone at the aunt in the town: stops the walk and opens the next tutorial animation
// when the player arrives; shows the left hand pointer when the player walks away before Kohl's
// question is answered.
class GuideAunt : public eng::Component {
public:
    static constexpr const char* kFirstMeeting = "Prefabs/Anim/新手教程03_大妈";
    static constexpr const char* kFishingRod = "Prefabs/Anim/新手教程05_大妈_钓鱼竿";

    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onTriggerStay2D(eng::Collider2D&) override {}
    void onTriggerExit2D(eng::Collider2D& other) override;
};
