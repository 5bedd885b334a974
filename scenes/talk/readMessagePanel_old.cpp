#include "scenes/talk/readMessagePanel_old.h"

#include <charconv>
#include <map>

#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/util/Util.h"
#include "core/texts/otherInfo.h"
#include "core/texts/talkInfos.h"
#include "engine/base/log.h"
#include "engine/time/engine.h"
#include "scenes/talk/readMessagePanel.h"
#include "scenes/talk/talkPanelParts.h"

ENG_REGISTER(readMessagePanel_old);

namespace {
using talkPanelParts::characters;
using talkPanelParts::part;
} // namespace

void readMessagePanel_old::reflect(eng::Reflect<readMessagePanel_old>& r) {
    r.field("speed", &readMessagePanel_old::speed);
    r.message("Click", &readMessagePanel_old::Click);
}

std::string readMessagePanel_old::speakerName(int speaker) {
    static const std::map<int, std::string> names = {
        {1, "神秘人:"}, {2, "波尼:"},   {4, "科尔:"},   {5, "海伦:"},  {6, "酒保:"},   {7, "法尔曼:"}, {8, "罗德尼:"},
        {9, "希诺:"},   {10, "赌徒:"}, {11, "坏人:"}, {12, "兰德里:"}, {13, "醉汉:"}, {14, "怪老头:"}};
    auto it = names.find(speaker);
    return it == names.end() ? "" : it->second;
}

double readMessagePanel_old::typingTime(const std::string& text, float speed) {
    const int n = characters(text) - (text.find("<color=#") != std::string::npos ? 15 : 0);
    return speed * std::max(0, n);
}

void readMessagePanel_old::awake() {
    eng::GameObject& self = gameObject();
    return_btn = self.findChild("return");
    avatar = self.findChild("avatar");
    other = self.findChild("other");
    talk = self.findChild("info");
    nextBtn = self.findChild("next");
    passBtn = self.findChild("pass");
    if (eng::GameObject* info = talk.get()) {
        pbjRoot = info->findChild("pbj");
        talkImage = info->getComponent<eng::Image>();
        talkText = part<eng::Text>(info->findChild("Text"));
        pbaiText = part<eng::Text>(pbjRoot.get());
    }
    nextText = part<eng::Text>(nextBtn ? nextBtn->findChild("Text") : nullptr);
    if (pbaiText) pbaiText->setText(otherInfo::getInfo(7));
    for (auto* btn : {return_btn.get(), self.findChild("quickOverTalkClick"), nextBtn.get(), passBtn.get()})
        if (btn) EventInterface::AddOnEvent(btn, &self, "Click", "onClick");
    if (nextBtn) nextBtn->setActive(false);
}

void readMessagePanel_old::showTalk(int talkID, talkOverCallback CB) {
    callB = std::move(CB);
    const auto* lines = talkInfos::getTalkList(talkID);
    talkList = lines ? *lines : std::vector<std::string>{};
    if (talkList.empty()) return close();
    taskIndex = 0;
    blinkArrow(true);
    if (eng::GameObject* info = talk.get()) info->setActive(true);
    eng::Image* box = talkImage.get();
    if (!box) return showLine();
    eng::Tweens::color(*box, {1, 1, 1, 1}, 0.5).ease(eng::Ease::Linear).onComplete(eng::owned(this, [this] {
        showLine();
    }));
}

void readMessagePanel_old::blinkArrow(bool show) {
    eng::Text* arrow = nextText.get();
    if (!arrow) return;
    auto again = eng::owned(this, [this, show] { blinkArrow(!show); });
    eng::Tweens::typeText(*arrow, show ? ">>>" : "", 0.5).ease(eng::Ease::Linear).onComplete(again);
}

void readMessagePanel_old::showLine() {
    if (taskIndex < 0 || taskIndex >= static_cast<int>(talkList.size())) return;
    const std::string& line = talkList[static_cast<size_t>(taskIndex)];
    const size_t bar = line.find('|');
    const std::string text = bar == std::string::npos ? "" : line.substr(bar + 1);
    const int speaker = readMessagePanel::speakerOf(line.substr(0, bar));
    if (speaker == readMessagePanel::kPlayer) {
        if (!isAvatarTalk && avatar) eng::Tweens::moveLocalX(*avatar, -430, 0.5);
        isAvatarTalk = true;
        Util::SetActive(pbjRoot.get(), false);
    } else {
        Util::SetActive(pbjRoot.get(), true);
        if (pbaiText) pbaiText->setText(speakerName(speaker));
    }
    eng::Text* words = talkText.get();
    if (!words) return;
    words->setText("");
    if (nextBtn) nextBtn->setActive(false);
    ter.kill();
    ter = eng::Tweens::typeText(*words, text, typingTime(text, speed)).onComplete(eng::owned(this, [this] {
        if (nextBtn) nextBtn->setActive(true);
    }));
}

void readMessagePanel_old::changeImage(eng::GameObject* node, const std::string& index) {
    auto* img = part<eng::Image>(node);
    const std::string path = talkPanelParts::avatarPath(index);
    if (!img || !eng::Sprites::get(path).found) {
        eng::Log::debug("没有找到资源");
        return;
    }
    img->setSprite(path);
}

void readMessagePanel_old::Click(eng::GameObject* go) {
    if (!go) return;
    audioManager::PlayEffect("music/btnCommon");
    const std::string& name = go->name();
    if (name == "return") {
        PanelManager::GetInstance().lastPanel(false, false);
    } else if (name == "next") {
        go->setActive(false);
        ++taskIndex;
        if (talkText) talkText->setText("");
        if (taskIndex < static_cast<int>(talkList.size())) return showLine();
        close();
    } else if (name == "pass") {
        go->setActive(false);
        close();
    } else if (name == "quickOverTalkClick") {
        ter.complete();
    }
}

void readMessagePanel_old::close() {
    if (closing_) return;
    closing_ = true;
    if (avatar) eng::Tweens::moveLocalX(*avatar, -1000, 0.5);
    if (other) eng::Tweens::moveLocalX(*other, 1000, 0.5);
    eng::Ref<readMessagePanel_old> me(this);
    auto finish = [me] {
        if (!me) return;
        auto cb = std::move(me->callB);
        me->callB = nullptr;
        if (cb) cb();
        if (me) eng::Engine::current().world().destroy(&me->gameObject());
    };
    eng::Image* box = talkImage.get();
    if (!box) return finish();
    eng::Tweens::fade(*box, 0, 0.3).onComplete(finish);
}
