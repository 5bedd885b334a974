#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The choice panel ("Prefabs/public/selePanel"): a question with two to four options, each
// "follow-up talk id|text". A tap on an option starts its follow-up talk (0: none), hands the
// option number 1 to 4 to the end callback and destroys the panel.
class readSeleInfoPanel : public eng::Component {
public:
    using seleOverCallback = std::function<void(int)>;

    eng::Ref<eng::GameObject> talk;
    eng::Ref<eng::Image> talkImage;
    eng::Ref<eng::GameObject> seleA, seleB, seleC, seleD;
    eng::Ref<eng::Text> talkText_A, talkText_B, talkText_C, talkText_D;
    eng::Ref<eng::Text> nextText;
    eng::Ref<eng::Text> passText;
    eng::Ref<eng::Text> pbaiText;
    static eng::Ref<readSeleInfoPanel> instance;
    int taskIndex = 0;
    std::vector<std::string> talkList;
    bool isAvatarTalk = false;
    bool isOtherTalk = false;
    seleOverCallback callB;
    std::vector<std::string> OverTalkID;
    std::vector<std::string> ShowText;
    bool isinit = false;
    int SeleIndex = 0;
    int seleNUMB = 0;

    static void reflect(eng::Reflect<readSeleInfoPanel>& r);

    void awake() override;
    void onDestroy() override;

    void showTalk(int talkID, seleOverCallback CB, int seleNumb);
    void SeleClick(eng::GameObject* option);

private:
    eng::GameObject* optionButton(int k) const;
    eng::Text* optionText(int k) const;
    bool answered_ = false;
};
