/*
 * Reads walkthrough texts into a three-level static dictionary and looks them up by level, page
 * and country. start and hasPage load the table when the dictionary is empty; getInfo does not, so
 * called before either of them it returns an empty string.
 */
#include "core/texts/readTipData.h"

#include "core/texts/TextTable.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"

readTipData::Dict readTipData::langhuageDire;
eng::Ref<readTipData> readTipData::instance;

ENG_REGISTER(readTipData);

struct readTipDataReset {
    static void run() {
        readTipData::langhuageDire.clear();
        readTipData::instance.reset();
    }
};
ENG_ON_RESET(readTipDataReset::run);

void readTipData::newRead() {
    if (!langhuageDire.empty()) return;
    TextTable t("Data/config");
    for (size_t i = 0; i < t.size(); ++i) {
        auto country = t.text(i, "国家");
        if (!country) continue;
        if (country->empty()) break;
        auto game = t.text(i, "GameID");
        auto page = t.text(i, "Page");
        auto info = t.text(i, "info");
        // A row counts only with all of its cells present; one lacking a page, for example, is
        // skipped and reading goes on.
        if (!game || !page || !info) continue;
        // A row with GameID 3, Page 1 and 美国 lands in ["3"]["1"]["美国"]; a later row with the same
        // three values replaces its text.
        langhuageDire[*game][*page][*country] = *info;
    }
}

std::string readTipData::getInfo(int gameID, int Page) {
    auto game = langhuageDire.find(std::to_string(gameID));
    if (game == langhuageDire.end()) {
        missingText("Data/config", !langhuageDire.empty(),
                    "当前EXCEl里没有该游戏提示，请添加GameID--" + std::to_string(gameID));
        return "";
    }
    auto page = game->second.find(std::to_string(Page));
    if (page == game->second.end()) {
        missingText("Data/config", !langhuageDire.empty(), "当前EXCEl里没有该页提示，请添加Page--" + std::to_string(Page));
        return "";
    }
    const std::string country = countryMeiguo();
    auto text = page->second.find(country);
    if (text == page->second.end()) {
        missingText("Data/config", !langhuageDire.empty(), "当前EXCEl里没有该国家提示，请添加Contury--" + country);
        return "";
    }
    return text->second;
}

bool readTipData::hasPage(int gameID, int Page) {
    newRead();
    auto game = langhuageDire.find(std::to_string(gameID));
    // Tests the page without looking at countries, so getInfo can still return "" for a page
    // reported here.
    return game != langhuageDire.end() && game->second.count(std::to_string(Page)) > 0;
}

void readTipData::start() {
    instance = this;
    newRead();
}
