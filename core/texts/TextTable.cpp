/*
 * Loads JSON row tables, hands out their cells as text and builds the id-to-country dictionaries
 * on top of them. The constructor does all the loading, and on failure leaves zero rows, so
 * callers' loops simply do not run. readKeyedTexts fills a dictionary and lookupKeyed queries it,
 * both using decimal text as the id.
 */
#include "core/texts/TextTable.h"

#include <cmath>

#include "core/state/GameManager.h"
#include "engine/base/log.h"
#include "engine/scene/resources.h"

TextTable::TextTable(std::string resource) : resource_(std::move(resource)) {
    const auto body = eng::Resources::text(resource_);
    if (!body) {
        eng::Log::debug("text table " + resource_ + ": missing; its texts read as absent");
        return;
    }
    // The false turns exceptions off: bad JSON comes back as a discarded value to test.
    nlohmann::json doc = nlohmann::json::parse(*body, nullptr, false);
    if (doc.is_discarded()) {
        eng::Log::debug("text table " + resource_ + ": not valid JSON; its texts read as absent");
        return;
    }
    if (!doc.is_array()) {
        eng::Log::debug("text table " + resource_ + ": expected an array of rows, got " +
                        std::string(doc.type_name()) + "; its texts read as absent");
        return;
    }
    rows_.reserve(doc.size());
    // Entries that are not objects are kept too, so an index stays the entry's position in the
    // file; row() filters them.
    for (auto& r : doc) rows_.push_back(std::move(r));
}

const nlohmann::json* TextTable::row(size_t i) const {
    if (i >= rows_.size()) return nullptr;
    if (rows_[i].is_object()) return &rows_[i];
    skip(i, "not an object");
    return nullptr;
}

namespace {
std::string numberText(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.dump();
    const double d = v.get<double>();
    // A whole number stored as 12.0 becomes "12", so it matches ids made with std::to_string; 1.5
    // stays "1.5". The limit keeps the cast within long long.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    return v.dump();
}
} // namespace

std::optional<std::string> TextTable::text(size_t i, const std::string& column, bool quiet) const {
    const nlohmann::json* r = row(i);
    if (!r) return std::nullopt;
    auto it = r->find(column);
    if (it == r->end()) {
        if (!quiet) skip(i, "column \"" + column + "\" is missing");
        return std::nullopt;
    }
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return numberText(*it);
    if (!quiet) skip(i, "column \"" + column + "\" holds " + std::string(it->type_name()) + ", not text");
    return std::nullopt;
}

void TextTable::skip(size_t i, const std::string& why) const {
    eng::Log::debug("text table " + resource_ + ": row " + std::to_string(i + 1) + " skipped: " + why);
}

const char* tableCountry(const char* otherCountry) {
    return GameManager::Language() == GameLanguage::Chinese ? "中国" : otherCountry;
}

void readKeyedTexts(const std::string& resource, KeyedTexts& into) {
    TextTable t(resource);
    for (size_t i = 0; i < t.size(); ++i) {
        auto country = t.text(i, "国家");
        if (!country) continue;
        // An empty country cell ends the table, while a missing or non-text one just skips its
        // row.
        if (country->empty()) break;
        auto id = t.text(i, "talkID");
        auto info = t.text(i, "info");
        if (!id || !info) continue;
        into[*id][*country] = *info;
    }
}

std::string lookupKeyed(const KeyedTexts& dict, int id, const std::string& country) {
    // The match is on exact text: id 7 finds "7" but not "07".
    auto row = dict.find(std::to_string(id));
    if (row == dict.end()) {
        eng::Log::debug("当前EXCEl里没有该游戏提示，请添加GameID--" + std::to_string(id));
        return "";
    }
    auto text = row->second.find(country);
    if (text == row->second.end()) {
        eng::Log::debug("当前EXCEl里没有该国家提示，请添加Contury--" + country);
        return "";
    }
    return text->second;
}
