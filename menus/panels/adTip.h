#pragma once
#include <string>

#include "engine/object/game_object.h"

// A message pop-up: title row 37 and button row 11 unless showMessage overwrites them; every
// button closes it.
class adTip : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> message1;
    eng::Ref<eng::GameObject> okText;

    static void reflect(eng::Reflect<adTip>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, message1, "root/message1");
        ENG_CHILD(r, okText, "root/ok/Text");
    }

    void awake() override;
    void showMessage(const std::string& title, const std::string& text);
    void Click(eng::GameObject* obj);

private:
    bool closing_ = false;
};
