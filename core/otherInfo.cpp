/*
 * Serves texts from Data/OtherInfo by game ID, reading the table into static storage on first use
 * or on awake.
 */
#include "core/otherInfo.h"

#include "engine/base/statics.h"

KeyedTexts otherInfo::langhuageDire;
eng::Ref<otherInfo> otherInfo::instance;
bool otherInfo::tried_ = false;

ENG_REGISTER(otherInfo);

struct otherInfoReset {
    static void run() {
        otherInfo::langhuageDire.clear();
        otherInfo::instance.reset();
        otherInfo::tried_ = false;
    }
};
ENG_ON_RESET(otherInfoReset::run);

void otherInfo::newRead() {
    tried_ = true;
    // A filled table is kept; an empty one is read again when awake runs, but not by later getInfo
    // calls.
    if (!langhuageDire.empty()) return;
    readKeyedTexts("Data/OtherInfo", langhuageDire);
}

std::string otherInfo::getInfo(int gameID) {
    if (!tried_) newRead();
    return lookupKeyed(langhuageDire, gameID, countryUSA());
}

void otherInfo::awake() {
    instance = this;
    newRead();
}
