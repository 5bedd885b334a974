/*
 * Fills the Text on its own object once, at start. The otherInfo table must be loaded by then, or
 * the label is set to an empty string.
 */
#include "core/texts/TextShow.h"

#include "core/util/DesignerFault.h"
#include "core/texts/otherInfo.h"
#include "core/texts/readItemData.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"

ENG_REGISTER(TextShow);

void TextShow::start() {
    auto* t = gameObject().getComponent<eng::Text>();
    if (!t) {
        designerFault(*this, "TextShow: " + gameObject().path() + " has no Text");
        return;
    }
    t->setText(otherInfo::getInfo(textID));
}
