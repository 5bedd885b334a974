/*
 * Completes an object on request, with or without showing the task panel. Click and OpenPanel go
 * through open(true), which loads the panel, while openGuizi goes through open(false) and only
 * completes. Both paths share the GetCanOp check, the sound and the hiding of the click node.
 */
#include "scenes/tasks/open_taskPanel.h"

#include "core/audio/audioManager.h"
#include "core/input/NewEventInterface.h"
#include "core/panels/PanelManager.h"
#include "engine/time/engine.h"
#include "scenes/hud/uiManager.h"

ENG_REGISTER(open_taskPanel);

void open_taskPanel::reflect(eng::Reflect<open_taskPanel>& r) {
    r.base<baseGuizi>();
    r.field("heidByClickBtn", &open_taskPanel::heidByClickBtn);
    r.field("isBtnClick", &open_taskPanel::isBtnClick);
    r.field("noNothingToPutOBJ", &open_taskPanel::noNothingToPutOBJ);
    r.field("需要打开的panel", &open_taskPanel::需要打开的panel);
    r.message("Click", &open_taskPanel::Click);
    r.message("OpenPanel", &open_taskPanel::OpenPanel);
    r.message("openGuizi", &open_taskPanel::openGuizi);
}

void open_taskPanel::start() {
    clickBtn = gameObject().findChild("click");
    // isBtnClick chooses which event name the handler listens to, so it must be set before start
    // runs.
    NewEventInterface::AddOnEvent(clickBtn.get(), eng::owned(this, [this](eng::GameObject* node) { Click(node); }),
                                  isBtnClick ? "ButtononClick" : "onClick");
}

void open_taskPanel::Click(eng::GameObject*) { OpenPanel(); }
void open_taskPanel::OpenPanel() { open(true); }
void open_taskPanel::openGuizi() { open(false); }

void open_taskPanel::open(bool withBook) {
    // A refusal shows the note, if there is one, and leaves before the sound, the panel and the
    // completion.
    if (!GetCanOp()) {
        if (eng::GameObject* note = noNothingToPutOBJ.get()) note->setActive(true);
        return;
    }
    audioManager::PlayEffect("music/btnCommon");
    if (withBook) {
        uiManager* hud = uiManager::instance.get();
        // The panel goes under the HUD when one exists, otherwise under the canvas root found by
        // path.
        eng::GameObject* parent = hud ? &hud->gameObject() : eng::Engine::current().world().find("Canvas_ui/Root");
        PanelManager::GetInstance().LoadOther("Prefabs/public/taskPanel", parent);
    }
    onOpen();
    // Reached only after a completed opening, so a refused tap leaves the click node active for
    // another try.
    if (heidByClickBtn)
        if (eng::GameObject* click = clickBtn.get()) click->setActive(false);
}
