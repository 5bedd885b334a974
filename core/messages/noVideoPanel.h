#pragma once
#include "engine/object/game_object.h"

// A box with one close button, its parts set in the template: the no-video pop-up and the other
// plain notices. Close scales it out over 0.4 s and destroys it.
class noVideoPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> close;

    static void reflect(eng::Reflect<noVideoPanel>& r) {
        r.field("root", &noVideoPanel::root);
        r.field("close", &noVideoPanel::close);
    }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void Click(eng::GameObject* node);

private:
    bool closing_ = false;
};
