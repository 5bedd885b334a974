/*
 * Binds two buttons to one handler, which picks a prefab by comparing the pressed node with the
 * stored refs and loads it under "Canvas_ui/Root"; a node matching neither loads nothing.
 */
#include "menus/debug/dbugPanel.h"

#include "core/panels/PanelManager.h"
#include "menus/panels/PanelParts.h"

ENG_REGISTER(dbugPanel);

void dbugPanel::start() {
    btn1 = gameObject().find("1");
    btn2 = gameObject().find("2");
    PanelParts::bind(btn1.get(), *this, &dbugPanel::Click);
    PanelParts::bind(btn2.get(), *this, &dbugPanel::Click);
}

void dbugPanel::Click(eng::GameObject* obj) {
    if (!obj) return;
    const char* path = obj == btn1.get() ? "Prefabs/DBug_load" : obj == btn2.get() ? "Prefabs/DBug_getitem" : nullptr;
    if (!path) return;
    PanelManager::GetInstance().LoadOther(path, eng::Engine::current().world().find("Canvas_ui/Root"));
}
