#pragma once
#include "menus/panels/InertButtonsPanel.h"

// The old shop of the home menu ("Prefabs/public/shopPanel"): three descriptions and three buttons
// with empty prices.
class shopPanel : public InertButtonsPanel {
public:
    static void reflect(eng::Reflect<shopPanel>& r) { r.base<InertButtonsPanel>(); }
    void awake() override;
};
