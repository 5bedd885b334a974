/*
 * Each label asks otherInfo for one row in awake and writes it into the text component on its own
 * object; a missing component is reported instead.
 */
#include "scenes/effects/labels.h"

#include <string>

#include "core/texts/otherInfo.h"
#include "core/util/DesignerFault.h"
#include "engine/ui/text.h"

ENG_REGISTER(showInfoText);
ENG_REGISTER(showText);

namespace {
void fill(eng::GameObject& o, int id) {
    auto* t = o.getComponent<eng::Text>();
    if (!t) return designerFault(o, "no text label for row " + std::to_string(id));
    t->setText(otherInfo::getInfo(id));
}
} // namespace

void showInfoText::awake() {
    const std::string& name = gameObject().name();
    int id = infoID;
    // The object's name outranks infoID here, so renaming either heading makes it fall back to
    // infoID.
    if (name == "Text_证物") id = 38;
    else if (name == "Text_线索") id = 39;
    fill(gameObject(), id);
}

void showText::awake() { fill(gameObject(), id); }
