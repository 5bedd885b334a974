/*
 * Reads a numbered preference at each showing: with theKey 3 it tests "valueKey3", and a missing
 * entry counts as 0 and hides openItem.
 */
#include "scenes/steps/OpenHeidOBJ.h"

#include "core/util/Util.h"
#include "engine/storage/prefs.h"

ENG_REGISTER(OpenHeidOBJ);

void OpenHeidOBJ::reflect(eng::Reflect<OpenHeidOBJ>& r) {
    r.base<baseGuizi>();
    r.field("theKey", &OpenHeidOBJ::theKey);
    r.field("openItem", &OpenHeidOBJ::openItem);
}

void OpenHeidOBJ::onEnable() {
    baseGuizi::onEnable();
    Util::SetActive(openItem.get(), eng::Prefs::getInt("valueKey" + std::to_string(theKey), 0) != 0);
}
