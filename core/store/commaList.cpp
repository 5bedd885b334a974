/*
 * Splits, searches, extends and filters comma-joined texts, returning new values and leaving the
 * input unchanged.
 */
#include "core/store/commaList.h"

#include <algorithm>

#include "core/util/Util.h"

namespace commaList {

std::vector<std::string> split(const std::string& text, EmptyText empty) {
    if (text.empty() && empty == EmptyText::NoNames) return {};
    return Util::Split(text);
}

bool has(const std::string& text, const std::string& name, EmptyText empty) {
    const auto all = split(text, empty);
    return std::find(all.begin(), all.end(), name) != all.end();
}

std::string with(const std::string& text, const std::string& name, EmptyText empty) {
    if (text.empty() && empty == EmptyText::NoNames) return name;
    return text + "," + name;
}

std::string without(const std::string& text, const std::string& name) {
    std::string out;
    // A flag and not a test for an empty out, because a kept first element may itself be empty:
    // elements "", "a" and "b" without "b" give ",a", comma included.
    bool first = true;
    for (const auto& e : split(text, EmptyText::NoNames)) {
        if (e == name) continue;
        if (!first) out += ",";
        out += e;
        first = false;
    }
    return out;
}

} // namespace commaList
