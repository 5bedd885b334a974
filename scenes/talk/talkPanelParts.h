#pragma once
#include <algorithm>
#include <charconv>
#include <string>

#include "engine/object/game_object.h"

// Small helpers shared by the talk and choice panels.
namespace talkPanelParts {

// The component T of a node, or null when the node or the component is missing.
template <class T>
T* part(eng::GameObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}

// Characters of a UTF-8 string (a Chinese character is one).
inline int characters(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The portrait picture of a partner number given as text ("3" -> "avatar/avatar_3"; not a number -> 0).
inline std::string avatarPath(const std::string& index) {
    int n = 0;
    std::from_chars(index.data(), index.data() + index.size(), n);
    return "avatar/avatar_" + std::to_string(n);
}

} // namespace talkPanelParts
