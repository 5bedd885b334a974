/*
 * Holds the interface texts in one static dictionary, filled in awake through newRead and searched
 * by getInfo. The reset hook empties it, so the next newRead loads the table again.
 */
#include "core/texts/otherInfo.h"

#include "engine/base/statics.h"

KeyedTexts otherInfo::langhuageDire;
eng::Ref<otherInfo> otherInfo::instance;

ENG_REGISTER(otherInfo);

struct otherInfoReset {
    static void run() {
        otherInfo::langhuageDire.clear();
        otherInfo::instance.reset();
    }
};
ENG_ON_RESET(otherInfoReset::run);

void otherInfo::newRead() {
    if (!langhuageDire.empty()) return;
    readKeyedTexts("Data/OtherInfo", langhuageDire);
}

std::string otherInfo::getInfo(int gameID) { return lookupKeyed(langhuageDire, gameID, countryUSA(), "Data/OtherInfo"); }

void otherInfo::awake() {
    instance = this;
    newRead();
}
