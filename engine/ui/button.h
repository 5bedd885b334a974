#pragma once
#include <vector>

#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace eng {

// A clickable control: a click (pressed and released on it) runs its listeners and wired calls
// while it is interactable. It needs a raycast target (an Image) on itself or a child to be hit.
class Button : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    UiEvent<> onClick;

    static void reflect(Reflect<Button>& r) {
        r.field("interactable", &Button::interactable);
        r.field("onClick", &Button::onClick);
    }

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // Runs the click as if a player had clicked it.
    void click();
    void onPointerClick(const PointerEvent&) override { click(); }
};

} // namespace eng
