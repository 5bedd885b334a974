/*
 * Both lookups ignore their argument and return an empty string.
 */
#include "core/TextLookup.h"

namespace TextLookup {

std::string itemName(const std::string&) { return ""; }
std::string interfaceText(int) { return ""; }

} // namespace TextLookup
