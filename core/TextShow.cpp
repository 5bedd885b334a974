/*
 * Fills the object's Text at start with the otherInfo entry for textID; an object without a Text
 * is logged by path and left alone.
 */
#include "core/TextShow.h"

#include "core/otherInfo.h"
#include "core/readItemData.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"

ENG_REGISTER(TextShow);

void TextShow::start() {
    auto* t = gameObject().getComponent<eng::Text>();
    if (!t) {
        eng::Log::debug("TextShow: " + gameObject().path() + " has no Text");
        return;
    }
    t->setText(otherInfo::getInfo(textID));
}
