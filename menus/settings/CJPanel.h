#pragma once
#include "engine/object/game_object.h"

// The achievements list: one row per line of the achievement file, reached or not, each with its
// description from the text table.
class CJPanel : public eng::Component {
public:
    static constexpr int kFirstDescriptionRow = 28;
    static constexpr int kTitleRow = 35;

    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> Content; // its children are the rows, in file order
    eng::Ref<eng::GameObject> close_btn1;
    eng::Ref<eng::GameObject> TitleText;

    static void reflect(eng::Reflect<CJPanel>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, Content, "root/Scroll View/Viewport/Content");
        ENG_CHILD(r, close_btn1, "root/close");
        ENG_CHILD(r, TitleText, "root/biaoti");
    }

    void awake() override;
    void initChild();
    void onClick(eng::GameObject* tr);

private:
    bool closing_ = false;
};
