/*
 * Switches objects on or off only on a real change, and splits text at a separator.
 */
#include "core/util/Util.h"

#include "engine/object/game_object.h"

void Util::SetActive(eng::GameObject* go, bool state) {
    if (!go || go->activeSelf() == state) return;
    go->setActive(state);
}

std::vector<std::string> Util::Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == separator) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last part has no separator after it: "a,b" adds "b" here, "a," an empty string.
    out.push_back(cur);
    return out;
}
