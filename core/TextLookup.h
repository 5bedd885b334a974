#pragma once
#include <string>

// The text-table lookups the small label components need: the item-name table and the interface
// table, in the current language. Answer "" until the table readers are built in.
namespace TextLookup {

std::string itemName(const std::string& item);
std::string interfaceText(int id);

} // namespace TextLookup
