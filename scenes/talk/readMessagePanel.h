#pragma once
#include <string>
#include <vector>

#include "scenes/talk/talkPanelBase.h"

// The talk panel ("Prefabs/public/talkPanel"): plays the lines of one talk with the player's
// portrait on the right and up to four partners waiting in their slots, the speaker in front. Each
// line is "speaker-variant|text"; the panel closes after the last line or on "pass", runs its end
// callback and destroys itself.
class readMessagePanel : public talkPanelBase {
public:
    static constexpr int kPlayer = 3;
    static constexpr int kSlots = 4;

    eng::Ref<eng::GameObject> quickOverTalkClick;
    eng::Ref<eng::Image> nameImage;
    static eng::Ref<readMessagePanel> instance;
    bool isOtherTalk = false;
    bool isinit = false;
    eng::Ref<eng::GameObject> OtherTalkRoot;
    std::vector<eng::Ref<eng::GameObject>> allAvatarRoot;
    std::vector<eng::Ref<eng::GameObject>> allOtherPlayer;
    std::vector<int> TalkSequence;
    std::string nowTalkingOtherPlayerID;
    int nowTalkingOtherPlayer = -1;
    eng::Vec3 oldTextPos{};
    eng::Ref<eng::GameObject> talkTextTr;
    int curSpriterWidth = 0;

    static void reflect(eng::Reflect<readMessagePanel>& r);

    void awake() override;
    void onDestroy() override;

    // Puts "avatar/avatar_" + index on the node.
    void changeImage(eng::GameObject* node, const std::string& index);

    // Seconds of typing for a line's text: the tags and the five pause marks take no time.
    static double typingTime(const std::string& text, float speed);
    // "speaker-variant" -> speaker; -1 when there is no number before the "-".
    static int speakerOf(const std::string& portraitId);

private:
    void bindParts();
    void beforeFirstLine() override;
    void showLine() override;
    void clearLine() override;
    void leave() override;
    eng::Tween fadeOut(eng::Image& box) override;
    void bringToFront(int slot, const std::string& portraitId);
    void sendBack();
    bool loadPicture(eng::GameObject* node, const std::string& portraitId);
    eng::GameObject* slotPortrait(int slot) const;

    std::vector<eng::Ref<eng::GameObject>> slotPortraits_; // the portrait of each slot, wherever it is
};
