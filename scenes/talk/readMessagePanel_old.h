#pragma once
#include <string>

#include "scenes/talk/talkPanelBase.h"

// The first talk panel, kept for old views: lines are "speaker|text", the player's portrait slides
// in on the left, partners have fixed name labels and no portraits.
class readMessagePanel_old : public talkPanelBase {
public:
    static void reflect(eng::Reflect<readMessagePanel_old>& r);

    void awake() override;
    void changeImage(eng::GameObject* node, const std::string& index);

    // The fixed name label of a speaker; "" for any other number.
    static std::string speakerName(int speaker);
    static double typingTime(const std::string& text, float speed);

private:
    void showLine() override;
    void leave() override;
    eng::Tween fadeOut(eng::Image& box) override;
};
