#pragma once
#include <string>
#include <variant>

namespace eng {

class GameObject;
class Transform;

// The one optional argument of a message sent by method name.
using MessageArg = std::variant<std::monostate, int, float, std::string, GameObject*, Transform*>;

enum class ArgKind { None, Int, Float, String, Object, Node };

} // namespace eng
