/*
 * Plays a talk on the frame of talkPanelBase, which keeps the line index, calls showLine for each
 * line and calls leave and then fadeOut on closing. showLine splits the line at its bar, uses
 * readMessagePanel's speaker parsing and player number, and switches between the player's portrait
 * and a partner's name label. It then hands the text and its typing time back to the base.
 */
#include "scenes/talk/readMessagePanel_old.h"

#include <charconv>
#include <map>

#include "core/util/DesignerFault.h"
#include "core/util/Util.h"
#include "core/texts/otherInfo.h"
#include "scenes/talk/readMessagePanel.h"
#include "scenes/talk/talkPanelParts.h"

ENG_REGISTER(readMessagePanel_old);

namespace {
using talkPanelParts::characters;
using talkPanelParts::part;
} // namespace

void readMessagePanel_old::reflect(eng::Reflect<readMessagePanel_old>& r) { r.base<talkPanelBase>(); }

// Number 3 has no entry because showLine handles the player before it asks for a name.
std::string readMessagePanel_old::speakerName(int speaker) {
    static const std::map<int, std::string> names = {{1, "神秘人:"}, {2, "波尼:"},   {4, "科尔:"},    {5, "海伦:"},
                                                     {6, "酒保:"},   {7, "法尔曼:"}, {8, "罗德尼:"},  {9, "希诺:"},
                                                     {10, "赌徒:"},  {11, "坏人:"},  {12, "兰德里:"}, {13, "醉汉:"},
                                                     {14, "怪老头:"}};
    auto it = names.find(speaker);
    return it == names.end() ? "" : it->second;
}

// A colour tag takes 15 characters off once, and the floor of 0 keeps the time from going
// negative. At speed 0.05, 25 characters including a tag take (25 - 15) * 0.05 = 0.5 seconds.
double readMessagePanel_old::typingTime(const std::string& text, float speed) {
    const int n = characters(text) - (text.find("<color=#") != std::string::npos ? 15 : 0);
    return speed * std::max(0, n);
}

void readMessagePanel_old::awake() {
    // Must come before bindButtons, which skips every button that is still null.
    findParts();
    if (pbaiText) pbaiText->setText(otherInfo::getInfo(7));
    bindButtons(gameObject().findChild("quickOverTalkClick"));
}

void readMessagePanel_old::showLine() {
    if (taskIndex < 0 || taskIndex >= static_cast<int>(talkList.size())) return;
    const std::string& line = talkList[static_cast<size_t>(taskIndex)];
    const size_t bar = line.find('|');
    // Without a bar the text is empty and the whole line is read as the speaker.
    const std::string text = bar == std::string::npos ? "" : line.substr(bar + 1);
    const int speaker = readMessagePanel::speakerOf(line.substr(0, bar));
    if (speaker == readMessagePanel::kPlayer) {
        // isAvatarTalk stays true after the player's first line, so later lines do not start the
        // slide again.
        if (!isAvatarTalk && avatar) eng::Tweens::moveLocalX(*avatar, -430, 0.5);
        isAvatarTalk = true;
        Util::SetActive(pbjRoot.get(), false);
    } else {
        Util::SetActive(pbjRoot.get(), true);
        if (pbaiText) pbaiText->setText(speakerName(speaker));
    }
    typeLine(text, typingTime(text, speed), false);
}

void readMessagePanel_old::changeImage(eng::GameObject* node, const std::string& index) {
    auto* img = part<eng::Image>(node);
    const std::string path = talkPanelParts::avatarPath(index);
    // On a missing image or picture the node keeps the sprite it had.
    if (!img || !eng::Sprites::get(path).found) {
        designerFault(*this, "没有找到资源" + path);
        return;
    }
    img->setSprite(path);
}

void readMessagePanel_old::leave() {
    if (avatar) eng::Tweens::moveLocalX(*avatar, -1000, 0.5);
    if (other) eng::Tweens::moveLocalX(*other, 1000, 0.5);
}

eng::Tween readMessagePanel_old::fadeOut(eng::Image& box) { return eng::Tweens::fade(box, 0, 0.3); }
