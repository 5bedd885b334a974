#pragma once
#include <string>
#include <string_view>

namespace eng {

// A picture by resource path ("item1/钥匙" is content/item1/钥匙.png). Size comes from the PNG header;
// a missing picture reads as the "default" sprite.
struct Sprite {
    std::string path;      // the path asked for
    std::string resolved;  // the path drawn ("default" when the picture is missing)
    int width = 0;
    int height = 0;
    bool found = false;
};

class Sprites {
public:
    // Cached; prints a debug message the first time a path is missing.
    static const Sprite& get(std::string_view path);
    static void clear();
};

} // namespace eng
