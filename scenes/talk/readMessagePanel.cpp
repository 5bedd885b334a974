/*
 * Stages a talk with portraits on top of talkPanelBase. awake() binds the parts, beforeFirstLine()
 * gives each partner a waiting slot, and showLine() splits a "portrait|text" line, brings the
 * speaker forward and passes the text on to be typed. nowTalkingOtherPlayer is the slot of the
 * partner in front, -1 for none, and both bringToFront() and sendBack() work from it.
 * curSpriterWidth follows the last picture loaded and sets where the text box goes.
 */
#include "scenes/talk/readMessagePanel.h"

#include <algorithm>
#include <charconv>

#include "core/texts/otherInfo.h"
#include "core/util/DesignerFault.h"
#include "engine/base/statics.h"
#include "scenes/talk/talkPanelParts.h"

eng::Ref<readMessagePanel> readMessagePanel::instance;

ENG_REGISTER(readMessagePanel);
ENG_ON_RESET([] { readMessagePanel::instance.reset(); });

namespace {

using talkPanelParts::characters;
using talkPanelParts::part;

// Partners who have yet to speak are tinted to about 44% grey, those sent back after speaking to
// about 52%.
constexpr eng::Color kWaiting{113 / 255.f, 113 / 255.f, 113 / 255.f, 1};
constexpr eng::Color kSentBack{133 / 255.f, 133 / 255.f, 133 / 255.f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kClear{1, 1, 1, 0};

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Counts matches that do not overlap; `what` must not be empty, or the search would never advance.
int countOf(const std::string& text, std::string_view what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

} // namespace

void readMessagePanel::reflect(eng::Reflect<readMessagePanel>& r) { r.base<talkPanelBase>(); }

// Counts only what takes time to type: 23 is the length of a tag pair such as "<color=#ff0000>"
// (15) and "</color>" (8), and the listed punctuation is free. A count of 30 with one tag and two
// commas leaves 5, so 0.5 seconds at speed 0.1.
double readMessagePanel::typingTime(const std::string& text, float speed) {
    int n = characters(text) - 23 * countOf(text, "<color=#");
    for (std::string_view mark : {",", "，", "。", "！", "？"}) n -= countOf(text, mark);
    return speed * std::max(0, n);
}

// The speaker is the number before the first "-": "12-3" gives 12 and " 7" gives 7. Empty text,
// "12a" or a number too large for an int gives -1.
int readMessagePanel::speakerOf(const std::string& portraitId) {
    const std::string id = trimmed(portraitId);
    const std::string head = id.substr(0, id.find('-'));
    int v = 0;
    auto [p, ec] = std::from_chars(head.data(), head.data() + head.size(), v);
    if (ec != std::errc() || p != head.data() + head.size()) return -1;
    return v;
}

void readMessagePanel::bindParts() {
    findParts();
    eng::GameObject& self = gameObject();
    quickOverTalkClick = self.findChild("quickOverTalkClick");
    OtherTalkRoot = self.findChild("OtherTalkRoot");
    if (eng::GameObject* info = talk.get()) {
        nameImage = part<eng::Image>(info->findChild("Image"));
        oldTextPos = info->transform().localPosition();
    }
    talkTextTr = talk;
    eng::GameObject* slots = self.findChild("allAvatarRoot");
    for (int k = 1; k <= kSlots; ++k) {
        eng::GameObject* slot = slots ? slots->findChild(std::to_string(k)) : nullptr;
        // Missing slots are stored as null in both lists, so slot k stays at position k - 1 in
        // each.
        allAvatarRoot.emplace_back(slot);
        // Remembered now because bringToFront() moves the portrait out of its slot, where it could
        // no longer be found as a child.
        slotPortraits_.emplace_back(slot && slot->childCount() > 0 ? slot->child(0) : nullptr);
    }
}

void readMessagePanel::awake() {
    bindParts();
    instance = this;
    bindButtons(quickOverTalkClick.get());
    isinit = true;
}

void readMessagePanel::onDestroy() {
    // A newer panel may have taken over the reference already; it must keep it.
    if (instance.get() == this) instance.reset();
}

// Goes through the whole talk in advance, so partners are visible before they speak. Lines by 5,
// the player, 8 and 5 again append 5 and 8, which take slots 0 and 1 when the list starts empty.
void readMessagePanel::beforeFirstLine() {
    for (const auto& line : talkList) {
        const std::string id = line.substr(0, line.find('|'));
        const int speaker = speakerOf(id);
        if (speaker == kPlayer) continue;
        if (std::find(TalkSequence.begin(), TalkSequence.end(), speaker) != TalkSequence.end()) continue;
        if (static_cast<int>(TalkSequence.size()) >= kSlots) {
            designerFault(*this, "a talk has at most four partners; speaker " + std::to_string(speaker) + " gets no slot");
            continue;
        }
        // Added even if the slot has no portrait, because a speaker's position in this list is the
        // slot number.
        TalkSequence.push_back(speaker);
        eng::GameObject* portrait = slotPortrait(static_cast<int>(TalkSequence.size()) - 1);
        if (!portrait) continue;
        loadPicture(portrait, id);
        if (auto* img = portrait->getComponent<eng::Image>()) img->setColor(kWaiting);
        portrait->setActive(true);
    }
}

eng::GameObject* readMessagePanel::slotPortrait(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slotPortraits_.size())) return nullptr;
    return slotPortraits_[static_cast<size_t>(slot)].get();
}

// On a missing picture the old sprite and curSpriterWidth both stay as they were.
bool readMessagePanel::loadPicture(eng::GameObject* node, const std::string& portraitId) {
    auto* img = part<eng::Image>(node);
    if (!img) return false;
    const std::string path = "avatar/" + trimmed(portraitId);
    const eng::Sprite& s = eng::Sprites::get(path);
    if (!s.found) {
        designerFault(*this, "没有找到资源" + path);
        return false;
    }
    curSpriterWidth = s.width;
    img->setSprite(path);
    img->setNativeSize();
    return true;
}

// Unlike loadPicture(), it takes its path from avatarPath() and keeps the node's present size.
void readMessagePanel::changeImage(eng::GameObject* node, const std::string& index) {
    auto* img = part<eng::Image>(node);
    const std::string path = talkPanelParts::avatarPath(index);
    const eng::Sprite& s = eng::Sprites::get(path);
    if (!img || !s.found) {
        designerFault(*this, "没有找到资源" + path);
        return;
    }
    curSpriterWidth = s.width;
    img->setSprite(path);
}

void readMessagePanel::showLine() {
    if (taskIndex < 0 || taskIndex >= static_cast<int>(talkList.size())) return;
    const std::string& line = talkList[static_cast<size_t>(taskIndex)];
    const size_t bar = line.find('|');
    // The line is still shown: all of it counts as the portrait id, and the text is empty.
    if (bar == std::string::npos) designerFault(*this, "talk line without \"|\": " + line);
    const std::string id = line.substr(0, bar);
    const std::string text = bar == std::string::npos ? "" : line.substr(bar + 1);
    const int speaker = speakerOf(id);
    // Names are looked up 100 above the speaker: speaker 3 uses entry 103, an unreadable id entry
    // 99.
    if (auto* name = pbaiText.get()) name->setText(otherInfo::getInfo(speaker + 100));

    eng::GameObject* box = talkTextTr.get();
    if (speaker == kPlayer) {
        // Only a change to the player loads and slides in the portrait; further player lines in a
        // row leave it in place.
        if (!isAvatarTalk && avatar) {
            loadPicture(avatar.get(), id);
            eng::Tweens::moveLocalX(*avatar, 313, 0.4);
        }
        // Must come before the reset to -1 below, since sendBack() reads the slot from that field.
        if (nowTalkingOtherPlayer != -1) sendBack();
        isAvatarTalk = true;
        isOtherTalk = false;
        nowTalkingOtherPlayer = -1;
        nowTalkingOtherPlayerID = "";
        if (box) eng::Tweens::moveLocalX(*box, -71, 0.4);
    } else {
        if (isAvatarTalk && avatar) eng::Tweens::moveLocalX(*avatar, 799, 0.4);
        const auto at = std::find(TalkSequence.begin(), TalkSequence.end(), speaker);
        if (at != TalkSequence.end()) bringToFront(static_cast<int>(at - TalkSequence.begin()), id);
        // Placed after bringToFront(), which may load a picture of another width: 600 puts the box
        // at x 326.
        if (box) eng::Tweens::moveLocalX(*box, static_cast<float>(curSpriterWidth - 274), 0.4);
        isAvatarTalk = false;
        isOtherTalk = true;
    }

    typeLine(text, typingTime(text, speed), true);
}

void readMessagePanel::bringToFront(int slot, const std::string& portraitId) {
    eng::GameObject* portrait = slotPortrait(slot);
    // The same partner goes on speaking: the portrait stays in front, and its picture changes only
    // when the id does.
    if (nowTalkingOtherPlayer == slot) {
        if (portraitId != nowTalkingOtherPlayerID) loadPicture(portrait, portraitId);
        nowTalkingOtherPlayerID = portraitId;
        return;
    }
    if (nowTalkingOtherPlayer != -1) sendBack();
    if (!portrait || !OtherTalkRoot) return;
    loadPicture(portrait, portraitId);
    portrait->setParent(OtherTalkRoot.get(), true);
    // Ends tweens still running on the portrait, such as the 0.2 second return from sendBack(), so
    // they do not compete with the new ones.
    eng::Tweens::kill(*portrait);
    eng::Tweens::moveLocal(*portrait, {-568, -320, 0}, 0.2);
    eng::Tweens::scale(*portrait, 1.f, 0.2);
    if (auto* img = portrait->getComponent<eng::Image>()) eng::Tweens::color(*img, kWhite, 0.2);
    nowTalkingOtherPlayer = slot;
    nowTalkingOtherPlayerID = portraitId;
}

// Returns the front portrait to its own slot, at 0.7 scale and greyed. It leaves
// nowTalkingOtherPlayer untouched; updating that is up to the callers.
void readMessagePanel::sendBack() {
    const int slot = nowTalkingOtherPlayer;
    eng::GameObject* portrait = slotPortrait(slot);
    eng::GameObject* home = slot >= 0 && slot < static_cast<int>(allAvatarRoot.size())
        ? allAvatarRoot[static_cast<size_t>(slot)].get()
        : nullptr;
    if (!portrait || !home) return;
    portrait->setParent(home, true);
    eng::Tweens::kill(*portrait);
    eng::Tweens::moveLocal(*portrait, {0, 0, 0}, 0.2);
    eng::Tweens::scale(*portrait, 0.7f, 0.2);
    if (auto* img = portrait->getComponent<eng::Image>()) eng::Tweens::color(*img, kSentBack, 0.2);
}

// Extends the base clearing with the speaker's name, which this panel sets in showLine().
void readMessagePanel::clearLine() {
    talkPanelBase::clearLine();
    if (pbaiText) pbaiText->setText("");
}

void readMessagePanel::leave() {
    if (avatar) eng::Tweens::moveLocalX(*avatar, 799, 0.4);
    if (other) eng::Tweens::moveLocalX(*other, 1000, 0.5);
    if (auto* name = nameImage.get()) eng::Tweens::color(*name, kClear, 0.3).ease(eng::Ease::Linear);
}

// Hands back the running tween so the caller can attach to its end.
eng::Tween readMessagePanel::fadeOut(eng::Image& box) {
    return eng::Tweens::color(box, kClear, 0.3).ease(eng::Ease::Linear);
}
