#pragma once
#include <string>

#include "engine/object/game_object.h"

// Switches the music of a scene to "music/" + changeMusicPath on its first frame and each time it
// is enabled again, and records the choice in the preference "MainMuisc".
class changeBGAudio : public eng::Component {
public:
    std::string changeMusicPath;
    bool isInit = false;

    static void reflect(eng::Reflect<changeBGAudio>& r) {
        r.field("changeMusicPath", &changeBGAudio::changeMusicPath);
        r.field("isInit", &changeBGAudio::isInit);
    }

    void start() override;
    void onEnable() override;

private:
    void play();
};
