#pragma once
#include "scenes/objects/baseGuizi.h"

// An interactive object with its own open and close buttons, acting as a container for the
// objects under its root.
class canOpen_closeGuiziRoot : public baseGuizi {
public:
    eng::Ref<eng::GameObject> close_btn;
    eng::Ref<eng::GameObject> open_btn;
    eng::Ref<eng::GameObject> root;
    std::string saveRootInfo;
    std::string ContrlGuiziName;
    bool openOrCloseVoice = false;
    std::string VoiceName;

    static void reflect(eng::Reflect<canOpen_closeGuiziRoot>& r);

    void start() override;
    void Click(eng::GameObject* tr);
    void initChildRoot();

private:
    void show(bool open);
};

// Opens a view the moment it is shown, then hides itself.
class enterTX : public eng::Component {
public:
    std::string str;
    static void reflect(eng::Reflect<enterTX>& r) { r.field("str", &enterTX::str); }
    void onEnable() override;
};

// Shows each child exactly when the story event of its name is done.
class initEventno : public eng::Component {
public:
    void onEnable() override;
};

// A view with only a return button.
class returnOnly : public eng::Component {
public:
    eng::Ref<eng::GameObject> return_btn;
    void start() override;
    void Click(eng::GameObject* tr);
};
