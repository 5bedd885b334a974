/*
 * Passes a click to the listeners only while interactable and active.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::click() {
    if (!isInteractable()) return;
    onClick.invokeWhile(*this);
}

} // namespace eng
