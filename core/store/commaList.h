#pragma once
#include <string>
#include <vector>

// Comma-joined name lists as the stores keep them. A name matches a whole element only, never a
// part of another one ("btn_1" is not in "btn_12").
namespace commaList {

// What an empty text holds. The object-state store reads it as one empty name, so that adding a
// name to an emptied list stores "," + name; the legacy key store reads it as no names at all.
enum class EmptyText { OneEmptyName, NoNames };

std::vector<std::string> split(const std::string& text, EmptyText empty);
bool has(const std::string& text, const std::string& name, EmptyText empty);
// The text with name appended after a ","; with NoNames an empty text becomes the name alone.
std::string with(const std::string& text, const std::string& name, EmptyText empty);
// The remaining elements, in their order, joined with ","; "" when none remain.
std::string without(const std::string& text, const std::string& name);

} // namespace commaList
