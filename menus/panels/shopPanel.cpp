#include "menus/panels/shopPanel.h"

#include "menus/panels/PanelParts.h"

ENG_REGISTER(shopPanel);

void shopPanel::awake() {
    setUp({"root/btn1", "root/btn2", "root/btn3"});
    eng::GameObject& self = gameObject();
    PanelParts::setRow(self.find("root/detil1"), 2);
    PanelParts::setRow(self.find("root/detil2"), 3);
    PanelParts::setRow(self.find("root/detil3"), 4);
    // The three exchanges the store's price table offers, each on its button.
    PanelParts::setRow(self.find("root/btn1/Text"), kPriceRows[0]);
    PanelParts::setRow(self.find("root/btn2/Text"), kPriceRows[1]);
    PanelParts::setRow(self.find("root/btn3/Text"), kPriceRows[2]);
}
