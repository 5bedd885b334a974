#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The first talk panel, kept for old views: lines are "speaker|text", the player's portrait slides
// in on the left, partners have fixed name labels and no portraits.
class readMessagePanel_old : public eng::Component {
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

    static void reflect(eng::Reflect<readMessagePanel_old>& r);

    void awake() override;
    void showTalk(int talkID, talkOverCallback CB);
    void Click(eng::GameObject* go);
    void changeImage(eng::GameObject* node, const std::string& index);

    // The fixed name label of a speaker; "" for any other number.
    static std::string speakerName(int speaker);
    static double typingTime(const std::string& text, float speed);

private:
    void blinkArrow(bool show);
    void showLine();
    void close();
    bool closing_ = false;
};
