#pragma once
#include <string_view>

namespace eng {
class Component;
class GameObject;
} // namespace eng

// A fault in designer data met while playing (a missing node, an unknown item, a value refused or
// clamped): one warning naming the file the node was loaded from and the node's path, printed once
// per node and message.
void designerFault(const eng::GameObject& node, std::string_view message);
void designerFault(const eng::Component& who, std::string_view message);
