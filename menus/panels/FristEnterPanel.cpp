/*
 * Scales the root in and binds the close button by message name, so a tap runs onClick and the
 * shared scale-out.
 */
#include "menus/panels/FristEnterPanel.h"

#include "core/input/EventInterface.h"
#include "menus/panels/PanelParts.h"

ENG_REGISTER(FristEnterPanel);

void FristEnterPanel::awake() {
    if (eng::GameObject* r = root.get()) PopupAnim::scaleIn(*r);
    EventInterface::AddOnEvent(close_btn1.get(), &gameObject(), "onClick", "onClick");
}

void FristEnterPanel::onClick(eng::GameObject*) { PanelParts::close(gameObject(), root.get(), 0.3, closing_); }
