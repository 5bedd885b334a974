/*
 * Keeps tip texts in one static dictionary that start fills through newRead and getInfo searches
 * for the device language. A filled dictionary is not read again until the reset hook empties it.
 */
#include "core/texts/GameTIshi.h"

#include "engine/base/statics.h"

KeyedTexts GameTIshi::langhuageDire;
eng::Ref<GameTIshi> GameTIshi::instance;

ENG_REGISTER(GameTIshi);

struct GameTIshiReset {
    static void run() {
        GameTIshi::langhuageDire.clear();
        GameTIshi::instance.reset();
    }
};
ENG_ON_RESET(GameTIshiReset::run);

void GameTIshi::newRead() {
    if (!langhuageDire.empty()) return;
    readKeyedTexts("Data/GameTip", langhuageDire);
}

std::string GameTIshi::getInfo(int gameID) { return lookupKeyed(langhuageDire, gameID, countryMeiguo(), "Data/GameTip"); }

void GameTIshi::start() {
    instance = this;
    newRead();
}
