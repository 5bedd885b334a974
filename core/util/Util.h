#pragma once
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

class Util {
public:
    // Changes the active state only when it differs (no redundant enable or disable hooks); a
    // missing object is ignored.
    static void SetActive(eng::GameObject* go, bool state);
    // The parts between the separators, empty ones included ("a,,b" is three parts, "" is one).
    static std::vector<std::string> Split(const std::string& text, char separator = ',');
};
