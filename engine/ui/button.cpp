/*
 * Runs a click's listeners, then its wired calls if the button survived them.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::click() {
    if (!isInteractable()) return;
    Ref<Button> self(this);
    onClick.invoke();
    if (self) runCalls(onClickCalls);
}

} // namespace eng
