#pragma once
#include "engine/object/game_object.h"

// A talk placed on a room's object: played once ever per object name, then a choice whose second
// option gives a tip for a video.
class TalkToWatchVideo : public eng::Component {
public:
    static constexpr int kChoiceId = 26;

    int talkID = 0;

    static void reflect(eng::Reflect<TalkToWatchVideo>& r);

    void start() override;
    static void showTalk(int talkID);
    static void choose(int index);
};
