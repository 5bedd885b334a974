#pragma once
#include "engine/object/game_object.h"

// Placed in every scene that can be the first one loaded: makes the audio manager, on this object,
// when the run has none yet.
class addMusicManager : public eng::Component {
public:
    void awake() override;
};
