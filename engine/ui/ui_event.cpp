/*
 * Delivers calls wired in scene data by choosing each call's argument and sending its message to
 * the target object.
 */
#include "engine/ui/ui_event.h"

#include "engine/base/content_warnings.h"
#include "engine/base/log.h"
#include "engine/object/game_object.h"

namespace eng {

void UiCall::run(const MessageArg& dynamic) const {
    GameObject* o = target.get();
    if (!o) {
        Log::debug("UI call \"" + method + "\" has no target");
        return;
    }
    // An empty or unrecognised argType matches no branch and leaves the widget's value in place;
    // "none" replaces it with no argument.
    MessageArg arg = dynamic;
    if (argType == "int") arg = intArg;
    else if (argType == "float") arg = floatArg;
    else if (argType == "string") arg = stringArg;
    else if (argType == "object") arg = objectArg.get();
    else if (argType == "none") arg = std::monostate{};
    // A zero result is reported against the target's source file and path.
    if (o->sendMessage(method, arg) == 0)
        ContentWarnings::warn(o->sourceFile(), o->path(), "UI call \"" + method + "\": no handler for it");
}

void runCalls(const std::vector<UiCall>& calls, const MessageArg& dynamic) {
    // A call may destroy the widget; copy the list first.
    const auto copy = calls;
    for (const auto& c : copy) c.run(dynamic);
}

} // namespace eng
