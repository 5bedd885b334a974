/*
 * Loads JSON text tables and offers the lookups that the keyed text classes share. A TextTable
 * parses its resource once in the constructor and then serves cells by row index, while
 * readKeyedTexts copies such a table into a dictionary that lookupKeyed searches. Load failures
 * are logged once per file until the reset hook clears the set, and problems in single rows go out
 * as content warnings.
 */
#include "core/texts/TextTable.h"

#include <cmath>
#include <set>

#include "core/state/GameManager.h"
#include "engine/base/content_warnings.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/scene/resources.h"

namespace {
// Tables whose file was reported broken or missing this run: later loaders read it again (it is
// still empty) but say so once.
std::set<std::string>& reported() {
    static std::set<std::string> r;
    return r;
}
void tableError(const std::string& file, const std::string& message) {
    // insert reports true only for a file not yet in the set, so repeated loads of a broken table
    // stay quiet.
    if (reported().insert(file).second) eng::Log::error(message);
}
} // namespace

ENG_ON_RESET([] { reported().clear(); });

TextTable::TextTable(std::string resource) : resource_(std::move(resource)) {
    // Built from resource_ because the parameter has already been moved from.
    const std::string file = resource_ + ".json";
    const auto body = eng::Resources::text(resource_);
    if (!body) {
        tableError(file, "text table " + file + ": missing; its texts read as absent");
        return;
    }
    std::string problem;
    auto doc = eng::Resources::parse(*body, file, problem);
    if (!doc) {
        tableError(file, "text table " + problem + "; its texts read as absent");
        return;
    }
    if (!doc->is_array()) {
        tableError(file,
                   "text table " + file + ": expected an array of rows, got " + std::string(doc->type_name()) +
                       "; its texts read as absent");
        return;
    }
    rows_.reserve(doc->size());
    // Entries that are not objects are kept too, so an index still matches the row's position in
    // the file.
    for (auto& r : *doc) rows_.push_back(std::move(r));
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
    // A whole value such as 7.0 becomes "7", which matches keys made with std::to_string(7); 7.5
    // falls through to dump. The 1e15 bound keeps the cast within long long.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    return v.dump();
}
} // namespace

std::optional<std::string> TextTable::text(size_t i, const std::string& column, bool quiet) const {
    // row reports an entry that is not an object even when quiet is set.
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
    // Rows are counted from 1 in messages: index 0 is reported as row 1.
    eng::ContentWarnings::warn(resource_ + ".json", "", "row " + std::to_string(i + 1) + " skipped: " + why);
}

const char* tableCountry(const char* otherCountry) {
    return GameManager::Language() == GameLanguage::Chinese ? "中国" : otherCountry;
}

void readKeyedTexts(const std::string& resource, KeyedTexts& into) {
    TextTable t(resource);
    for (size_t i = 0; i < t.size(); ++i) {
        auto country = t.text(i, "国家");
        if (!country) continue;
        // An empty country cell ends the whole table, while a missing one skips just its row.
        if (country->empty()) break;
        auto id = t.text(i, "talkID");
        auto info = t.text(i, "info");
        if (!id || !info) continue;
        into[*id][*country] = *info;
    }
}

void missingText(const std::string& resource, bool loaded, const std::string& message) {
    if (loaded) eng::ContentWarnings::warn(resource + ".json", "", message);
    else eng::Log::debug(message);
}

std::string lookupKeyed(const KeyedTexts& dict, int id, const std::string& country, const std::string& resource) {
    auto row = dict.find(std::to_string(id));
    if (row == dict.end()) {
        // An empty dictionary counts as not loaded, which lowers the message to a debug line.
        missingText(resource, !dict.empty(), "当前EXCEl里没有该游戏提示，请添加GameID--" + std::to_string(id));
        return "";
    }
    auto text = row->second.find(country);
    if (text == row->second.end()) {
        missingText(resource, !dict.empty(), "当前EXCEl里没有该国家提示，请添加Contury--" + country);
        return "";
    }
    return text->second;
}
