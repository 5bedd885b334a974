#pragma once
#include <string>

#include "core/input/NewEventInterface.h"
#include "core/panels/PopupAnim.h"
#include "engine/object/game_object.h"

// Helpers the small panels share: texts by row, delegate binding that survives the panel, and the
// scale-out close.
namespace PanelParts {

// Sets the Text of `node` (nothing when the node or its Text is missing).
void setText(eng::GameObject* node, const std::string& text);
// Sets the Text of `node` to interface text row `row`.
void setRow(eng::GameObject* node, int row);

// Binds `fn` of `panel` to taps on `button`; the call is dropped once the panel is gone.
template <class P>
void bind(eng::GameObject* button, P& panel, void (P::*fn)(eng::GameObject*), const std::string& type = "onClick") {
    NewEventInterface::AddOnEvent(button, eng::owned(panel, [p = &panel, fn](eng::GameObject* node) { (p->*fn)(node); }),
                                  type);
}

// Plays the button sound (when asked), scales `root` out over `seconds` and destroys `panel`.
// `closing` makes a second close a no-op.
void close(eng::GameObject& panel, eng::GameObject* root, double seconds, bool& closing, bool sound = true);

} // namespace PanelParts
