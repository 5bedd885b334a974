#pragma once
#include <string>
#include <string_view>
#include <vector>

// One character of a bitmap font: its place in the font texture (pixels, rows top-down), where it
// is drawn relative to the pen, and how far the pen moves.
struct BMGlyph {
    int index = 0; // the character code
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    int advance = 0;
    int channel = 0;
    std::vector<int> kerning; // pairs: previous character, amount
};

// A bitmap-font description: one texture page and its glyphs, in the order the file gives them.
struct BMFont {
    std::string name;
    std::string spriteName; // the texture page's file
    int charSize = 0;
    int baseOffset = 0;
    int texWidth = 0;
    int texHeight = 0;
    std::vector<BMGlyph> glyphs;

    const BMGlyph* glyph(int index) const;
    bool isValid() const { return texWidth > 0 && texHeight > 0 && !glyphs.empty(); }
};

// Reads the text form of a bitmap-font description ("info", "common", "page", "chars", "char",
// "kernings", "kerning" lines of key=value pairs). A malformed description is reported with its
// line and leaves the font empty.
class BMFontReader {
public:
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr size_t kMaxGlyphs = 65536;
    static constexpr int kMaxTexture = 16384;

    static bool Load(BMFont& font, const std::string& name, std::string_view bytes);
};
