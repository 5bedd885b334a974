#pragma once
#include "menus/panels/InertButtonsPanel.h"

// The support panel of the home menu ("Prefabs/public/DSPanel").
class DSPanel : public InertButtonsPanel {
public:
    static eng::Ref<DSPanel> instance;

    static void reflect(eng::Reflect<DSPanel>& r) { r.base<InertButtonsPanel>(); }
    void awake() override;
};
