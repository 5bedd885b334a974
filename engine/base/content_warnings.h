#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Faults in designer data (scenes, templates, tables, settings): a missing node, an unknown item, a
// value refused or clamped. One warning form, "<file>: node "<node>": <message>" (or "<file>:
// <message>" with no node), printed once per file, node and message for the run. A node made in
// code has no file: "(made in code)" stands for it.
class ContentWarnings {
public:
    static void warn(std::string_view file, std::string_view node, std::string_view message);
    // How many warnings were printed since the process started, fresh process states included.
    static size_t printedCount();
    // The warnings printed since printedCount() was `mark` (the latest few hundred are kept).
    static std::vector<std::string> printedSince(size_t mark);
};

} // namespace eng
