#pragma once
#include <string>
#include <string_view>

namespace eng {

// A picture by resource path ("item1/钥匙" is content/item1/钥匙.png). Size comes from the PNG header;
// a missing picture reads as the "default" sprite.
struct Sprite {
    std::string path;     // the path asked for
    std::string resolved; // the path drawn ("default" when the picture is missing)
    int width = 0;
    int height = 0;
    bool found = false;
};

class Sprites {
public:
    // Cached; prints a debug message the first time a path is missing.
    static const Sprite& get(std::string_view path);
    static void clear();

    // A picture made at run time (a download): PNG bytes kept in memory under a path of the
    // caller's, sized from the PNG header; the presenter decodes them. False, and nothing kept,
    // when the bytes do not start as a PNG.
    static bool putPng(const std::string& path, std::string bytes);
    // The bytes kept under `path`, or null.
    static const std::string* memoryPng(std::string_view path);
    // Width and height from a PNG signature and IHDR header; false when the bytes are no PNG.
    static bool pngSize(std::string_view bytes, int& width, int& height);
};

} // namespace eng
