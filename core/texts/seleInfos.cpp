/*
 * Reads the option texts of each choice into a static dictionary and returns the list for the
 * device language. Ids are normalised while reading so that they match the std::to_string keys
 * used by getTalkList. The returned pointer goes into the dictionary, so it must not be kept
 * across a reset.
 */
#include "core/texts/seleInfos.h"

#include <charconv>

#include "core/texts/TextTable.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"

std::map<std::string, seleInfos::Rows> seleInfos::langhuageDire;

ENG_REGISTER(seleInfos);

struct seleInfosReset {
    static void run() { seleInfos::langhuageDire.clear(); }
};
ENG_ON_RESET(seleInfosReset::run);

namespace {
// "007" -> "7"; nullopt for anything that is not a whole number.
std::optional<std::string> idText(const std::string& s) {
    long long v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // Requires the number to use up the whole text: "7a" stops at 'a' and is refused, and an empty
    // string sets ec.
    if (ec != std::errc() || p != end) return std::nullopt;
    return std::to_string(v);
}
} // namespace

void seleInfos::newRead() {
    if (!langhuageDire.empty()) return;
    TextTable t("Data/seleInfo");
    static const char* const kOptions[] = {"选A", "选B", "选C", "选D"};
    for (size_t i = 0; i < t.size(); ++i) {
        auto rawId = t.text(i, "选择ID");
        if (!rawId) continue;
        // An empty id ends the table, whereas a malformed one below costs only its own row.
        if (rawId->empty()) break;
        auto id = idText(*rawId);
        if (!id) {
            t.skip(i, "\"选择ID\" is not a whole number: " + *rawId);
            continue;
        }
        auto country = t.text(i, "国家");
        if (!country) continue;
        std::vector<std::string> options;
        bool ok = true;
        for (const char* column : kOptions) {
            auto o = t.text(i, column);
            // One missing option drops the row, so a stored list has four entries; an empty cell
            // still counts as present.
            if (!o) {
                ok = false;
                break;
            }
            options.push_back(std::move(*o));
        }
        if (ok) langhuageDire[*id].emplace_back(std::move(*country), std::move(options));
    }
}

const std::vector<std::string>* seleInfos::getTalkList(int time) {
    auto it = langhuageDire.find(std::to_string(time));
    if (it == langhuageDire.end()) {
        missingText("Data/seleInfo", !langhuageDire.empty(), "当前EXCEl里没有该对话id，请添加time--" + std::to_string(time));
        return nullptr;
    }
    const std::string country = countryUSA();
    // Rows are tried in table order and the first match is returned, so a second row for the same
    // id and country is never reached.
    for (const auto& [c, options] : it->second)
        if (c == country) return &options;
    missingText("Data/seleInfo", !langhuageDire.empty(), "当前EXCEl里没有该国家提示，请添加Contury--" + country);
    return nullptr;
}
