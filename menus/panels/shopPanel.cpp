/*
 * Lets the base find and bind the nodes, then fills three descriptions from the text table and
 * blanks the price labels.
 */
#include "menus/panels/shopPanel.h"

#include "menus/panels/PanelParts.h"

ENG_REGISTER(shopPanel);

void shopPanel::awake() {
    setUp({"root/btn1", "root/btn2", "root/btn3"});
    eng::GameObject& self = gameObject();
    PanelParts::setRow(self.find("root/detil1"), 2);
    PanelParts::setRow(self.find("root/detil2"), 3);
    PanelParts::setRow(self.find("root/detil3"), 4);
    for (const char* price : {"root/btn1/Text", "root/btn2/Text", "root/btn3/Text"}) PanelParts::setText(self.find(price), "");
}
