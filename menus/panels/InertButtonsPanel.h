#pragma once
#include <string>
#include <vector>

#include "engine/object/game_object.h"

// The base of the support and old shop panels: texts by row, a close button that closes the panel
// and three buttons that do nothing.
class InertButtonsPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::GameObject> close_btn;
    std::vector<eng::Ref<eng::GameObject>> buttons;

    static void reflect(eng::Reflect<InertButtonsPanel>& r) { r.message("onClick", &InertButtonsPanel::onClick); }

    void onClick(eng::GameObject* obj);

protected:
    // Finds root, close and the buttons at `buttonPaths`, scales in and binds them.
    void setUp(const std::vector<std::string>& buttonPaths);

private:
    bool closing_ = false;
};
