#include "core/store/commaList.h"

#include <algorithm>

namespace commaList {

std::vector<std::string> split(const std::string& text, EmptyText empty) {
    std::vector<std::string> out;
    if (text.empty() && empty == EmptyText::NoNames) return out;
    std::string cur;
    for (char c : text) {
        if (c == ',') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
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
