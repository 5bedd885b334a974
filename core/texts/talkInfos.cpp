/*
 * Loads the talk rows into a static map keyed by the id's text, and answers lookups by number and
 * country. newRead must run before getTalkList can find anything; the reset hook empties the map,
 * so the next newRead loads again.
 */
#include "core/texts/talkInfos.h"

#include "core/texts/TextTable.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"

std::map<std::string, talkInfos::Rows> talkInfos::langhuageDire;

ENG_REGISTER(talkInfos);

struct talkInfosReset {
    static void run() { talkInfos::langhuageDire.clear(); }
};
ENG_ON_RESET(talkInfosReset::run);

void talkInfos::newRead() {
    // Keeps a second start from appending every row twice.
    if (!langhuageDire.empty()) return;
    TextTable t("Data/talkInfo");
    for (size_t i = 0; i < t.size(); ++i) {
        auto country = t.text(i, "国家");
        auto id = t.text(i, "talkID");
        if (!country || !id) continue;
        // Line columns "info", "info1", ... up to the row's column count minus 3; an unreadable or
        // empty one is left out.
        const int last = static_cast<int>(t.row(i)->size()) - 3;
        std::vector<std::string> lines;
        // A row of 5 columns gives last = 2, so info, info1 and info2 are tried; under 3 columns
        // the list stays empty.
        for (int k = 0; k <= last; ++k) {
            const std::string column = k == 0 ? "info" : "info" + std::to_string(k);
            auto line = t.text(i, column, true);
            if (line && !line->empty()) lines.push_back(std::move(*line));
        }
        langhuageDire[*id].emplace_back(std::move(*country), std::move(lines));
    }
}

const std::vector<std::string>* talkInfos::getTalkList(int time) {
    auto it = langhuageDire.find(std::to_string(time));
    if (it == langhuageDire.end()) {
        missingText("Data/talkInfo", !langhuageDire.empty(), "当前EXCEl里没有该对话id，请添加time--" + std::to_string(time));
        return nullptr;
    }
    const std::string country = countryUSA();
    // The first row of a country wins. The pointer leads into the static map, so a reset ends its
    // life.
    for (const auto& [c, lines] : it->second)
        if (c == country) return &lines;
    missingText("Data/talkInfo", !langhuageDire.empty(), "当前EXCEl里没有该国家提示，请添加Contury--" + country);
    return nullptr;
}
