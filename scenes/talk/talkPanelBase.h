#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// What the talk panels share: their parts, the lines of one talk typed one by one behind a
// blinking arrow, the return/next/pass/skip buttons, and a close that runs the end callback once
// and destroys the panel. A panel says how its speakers enter, leave and show a line.
class talkPanelBase : public eng::Component {
public:
    using talkOverCallback = std::function<void()>;

    eng::Ref<eng::GameObject> return_btn;
    eng::Ref<eng::GameObject> avatar;
    eng::Ref<eng::GameObject> other;
    eng::Ref<eng::GameObject> talk;
    eng::Ref<eng::GameObject> nextBtn;
    eng::Ref<eng::GameObject> passBtn;
    eng::Ref<eng::GameObject> pbjRoot;
    eng::Ref<eng::Image> talkImage;
    eng::Ref<eng::Text> talkText;
    eng::Ref<eng::Text> nextText;
    eng::Ref<eng::Text> pbaiText;
    int taskIndex = 0;
    std::vector<std::string> talkList;
    bool isAvatarTalk = false;
    talkOverCallback callB;
    float speed = 0.05f;
    eng::Tween ter;

    static void reflect(eng::Reflect<talkPanelBase>& r);

    void showTalk(int talkID, talkOverCallback CB);
    void Click(eng::GameObject* go);

protected:
    // The parts both panels have, under the panel and its "info" box.
    void findParts();
    // Each button sends "Click" to the panel; "next" waits for the first line.
    void bindButtons(eng::GameObject* quickOverTalkClick);
    // Types a line into the box; "next" shows once it is typed.
    void typeLine(const std::string& text, double seconds, bool linear);
    void blinkArrow(bool show);
    void close();

    virtual void beforeFirstLine() {}
    virtual void showLine() = 0;
    // What "next" clears before the following line.
    virtual void clearLine();
    // The speakers leave as the panel closes; then the box fades out by the returned tween.
    virtual void leave() = 0;
    virtual eng::Tween fadeOut(eng::Image& box) = 0;

private:
    bool closing_ = false;
};
