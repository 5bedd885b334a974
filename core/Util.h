#pragma once

namespace eng {
class GameObject;
}

class Util {
public:
    // Changes the active state only when it differs (no redundant enable or disable hooks); a
    // missing object is ignored.
    static void SetActive(eng::GameObject* go, bool state);
};
