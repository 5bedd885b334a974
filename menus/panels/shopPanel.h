#pragma once
#include "menus/panels/InertButtonsPanel.h"

// The old shop of the home menu ("Prefabs/public/shopPanel"): three descriptions and three buttons
// labelled with the gold-for-hints prices (30 for 6, 60 for 13, 120 for 30).
class shopPanel : public InertButtonsPanel {
public:
    static constexpr int kPriceRows[3] = {10714, 10715, 10716};

    static void reflect(eng::Reflect<shopPanel>& r) { r.base<InertButtonsPanel>(); }
    void awake() override;
};
