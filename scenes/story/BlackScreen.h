#pragma once
#include <string>

#include "engine/object/game_object.h"

// The death screen ("Prefabs/public/BlackScreen", under the view root): its child "11" fades to
// black over a second, then the room to wake up in is recorded, an optional talk plays, and the
// level is loaded again through the transit scene.
class BlackScreen : public eng::Component {
public:
    static constexpr double kFadeTime = 1.0;
    static constexpr float kWaitWithoutTalk = 3.0f;

    int toScene = 0;
    int talkID = 0;
    eng::Ref<eng::GameObject> imageBG;

    static void reflect(eng::Reflect<BlackScreen>& r);

    // Room number, talk id, preference key and the float stored under it.
    void show(int i, int b, const std::string& st1, float fl);
    // Reloads the level; also the end of the black-screen talk.
    void over();

private:
    void darkened();
};
