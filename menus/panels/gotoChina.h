#pragma once
#include <string>

#include "engine/object/game_object.h"

// The update prompt: "ok" opens the package address of the update configuration, "no" quits the
// game; neither closes the prompt.
class gotoChina : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> ok_btn;
    eng::Ref<eng::GameObject> no_btn;

    static void reflect(eng::Reflect<gotoChina>& r) {
        ENG_CHILD(r, root, "root");
        ENG_CHILD(r, ok_btn, "root/ok");
        ENG_CHILD(r, no_btn, "root/no");
    }

    void awake() override;
    void onClick(eng::GameObject* obj);

    // True for an https address whose host is on the configured package-host list.
    static bool isAllowedPackageUrl(const std::string& url);
};
