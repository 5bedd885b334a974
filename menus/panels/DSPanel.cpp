/*
 * Reuses the base setup to find, scale in and bind the nodes, then fills three texts by table row;
 * the static handle follows the panel that woke last.
 */
#include "menus/panels/DSPanel.h"

#include "engine/base/statics.h"
#include "menus/panels/PanelParts.h"

ENG_REGISTER(DSPanel);

eng::Ref<DSPanel> DSPanel::instance;
ENG_ON_RESET([] { DSPanel::instance.reset(); });

void DSPanel::awake() {
    instance = eng::Ref<DSPanel>(this);
    setUp({"root/allBtn/1", "root/allBtn/2", "root/allBtn/3"});
    eng::GameObject& self = gameObject();
    PanelParts::setRow(self.find("root/biaoti"), 24);
    PanelParts::setRow(self.find("root/1/js"), 23);
    PanelParts::setRow(self.find("root/2/js"), 25);
}
