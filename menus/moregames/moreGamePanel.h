#pragma once
#include "engine/object/game_object.h"

// The more-games pop-up ("Prefabs/public/moreGamePanel"): the downloaded icons in a horizontal
// scroll view, by ascending index; an icon or its button opens that game's link.
class moreGamePanel : public eng::Component {
public:
    static constexpr float kItemWidth = 620;

    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> itemClone;
    eng::Ref<eng::GameObject> Content;
    eng::Ref<eng::GameObject> close_btn1;
    eng::Ref<eng::GameObject> TitleText;

    static void reflect(eng::Reflect<moreGamePanel>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, itemClone, "root/item");
        ENG_CHILD(r, Content, "root/Scroll View/Viewport/Content");
        ENG_CHILD(r, close_btn1, "root/close");
        ENG_CHILD(r, TitleText, "root/biaoti");
    }

    void awake() override;
    void initGameList();
    void onClick(eng::GameObject* node);
    void Click(eng::GameObject* node);
    void Click1(eng::GameObject* node);

private:
    void open(const std::string& index);
    bool closing_ = false;
};
