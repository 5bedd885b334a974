/*
 * Turns a fault into a content warning located by source file and node path; the component form
 * passes its game object on.
 */
#include "core/util/DesignerFault.h"

#include "engine/base/content_warnings.h"
#include "engine/object/game_object.h"

void designerFault(const eng::GameObject& node, std::string_view message) {
    eng::ContentWarnings::warn(node.sourceFile(), node.path(), message);
}

void designerFault(const eng::Component& who, std::string_view message) { designerFault(who.gameObject(), message); }
