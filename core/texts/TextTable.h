#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One text table exported from a spreadsheet: a JSON array of row objects, read as text cells.
// A missing or broken resource reads as no rows; every problem is reported with the table's name.
class TextTable {
public:
    explicit TextTable(std::string resource);

    const std::string& resource() const { return resource_; }
    size_t size() const { return rows_.size(); }
    // The row, or null (with a message) when that entry is not an object.
    const nlohmann::json* row(size_t i) const;
    // A cell as text: a string as it stands, a number as its decimal text. Nullopt when the column
    // is missing or holds anything else; reported unless quiet.
    std::optional<std::string> text(size_t i, const std::string& column, bool quiet = false) const;
    // Reports a skipped row.
    void skip(size_t i, const std::string& why) const;

private:
    std::string resource_;
    std::vector<nlohmann::json> rows_;
};

// The country value of a row for the device language: "中国" for Chinese, else the given one.
const char* tableCountry(const char* otherCountry);
inline const char* countryUSA() { return tableCountry("USA"); }
inline const char* countryMeiguo() { return tableCountry("美国"); }

// id -> (country -> text): the shape of the interface and tip tables.
using KeyedTexts = std::map<std::string, std::map<std::string, std::string>>;
// Reads a table of "国家", "talkID", "info" up to the first row without a country; a later row
// replaces the text of an earlier one.
void readKeyedTexts(const std::string& resource, KeyedTexts& into);
// The text of an id for a country; "" with the table's message when either is missing.
std::string lookupKeyed(const KeyedTexts& dict, int id, const std::string& country, const std::string& resource);
// A text asked for that the table lacks: a content warning naming the table once it has been read
// (a lookup before any loader came alive is only a debug line).
void missingText(const std::string& resource, bool loaded, const std::string& message);
