#pragma once
#include "engine/object/game_object.h"

// The task-updated notice ("Prefabs/public/UpdataSJ"): marks the HUD's task button, then after three
// seconds goes and counts one task update for the full-screen pacing.
class updatasj : public eng::Component {
public:
    static constexpr float kShowTime = 3;

    void start() override;
    void over(int timerId, eng::GameObject* userData);
};
