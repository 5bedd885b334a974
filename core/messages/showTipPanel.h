#pragma once
#include <functional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The hint toast ("Prefabs/public/tipPanel"): shows a tip row for 2 seconds, then fades out and
// destroys itself. The same row again does nothing.
class showTipPanel : public eng::Component {
public:
    static constexpr float kShowTime = 2;
    static constexpr double kFadeTime = 0.5;

    static eng::Ref<showTipPanel> instance;
    eng::Ref<eng::GameObject> talk;
    eng::Ref<eng::Image> talkImage;
    eng::Ref<eng::Text> talkText;
    int talkID = 0;
    std::string talkinfo;

    void awake() override;
    void showTalk(int id);

private:
    void fadeOutAndDestroy();
};

// The hint toast with its own showing time and an end callback ("Prefabs/public/tipPanel_new"). A
// new row replaces a pending one: the replaced callback runs at once and the new one gets its
// full time.
class showTipPanel_new : public eng::Component {
public:
    using OverCallback = std::function<void()>;
    static constexpr double kFadeTime = 1;

    static eng::Ref<showTipPanel_new> instance;
    eng::Ref<eng::GameObject> talk;
    eng::Ref<eng::Image> talkImage;
    eng::Ref<eng::Text> talkText;
    int talkID = 0;
    std::string talkinfo;
    OverCallback callB;
    int timeID = 0;

    void awake() override;
    void showTalk(int id, float showTime, OverCallback cb);

private:
    void onTimeUp();
};
