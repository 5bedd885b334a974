/*
 * Turns a tap on a puzzle part into a "Click1" message to the object one or two levels above it,
 * through sendClick1.
 */
#include "puzzles/frame/btnClick.h"

#include "core/input/NewEventInterface.h"
#include "engine/base/log.h"

ENG_REGISTER(btnClick);
ENG_REGISTER(btnClick_c);
ENG_REGISTER(btnClick_one);

namespace {

eng::GameObject* grandparent(eng::GameObject& o) { return o.parent() ? o.parent()->parent() : nullptr; }

} // namespace

void sendClick1(eng::GameObject* receiver, const eng::MessageArg& arg) {
    // A part placed too high in the tree ends up here, since grandparent gives null when a level
    // is missing.
    if (!receiver) {
        eng::Log::error("SendMessage Click1: the part has no receiver above it");
        return;
    }
    if (receiver->sendMessage("Click1", arg) == 0)
        eng::Log::error("SendMessage Click1 has no receiver on \"" + receiver->name() + "\"");
}

void btnClick::awake() {
    NewEventInterface::AddOnEvent(
        &gameObject(),
        [](eng::GameObject* part) {
            if (part) sendClick1(grandparent(*part), part);
        },
        "onClick");
}

void btnClick_c::onMouseUp() { sendClick1(grandparent(gameObject()), &gameObject()); }

// Passes the transform where the other two pass the object, so the receiver's Click1 must take
// that kind of argument.
void btnClick_one::onMouseUp() { sendClick1(gameObject().parent(), &gameObject().transform()); }
