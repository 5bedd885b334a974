#pragma once
#include <string>
#include <vector>

#include "core/texts/BMFontReader.h"
#include "engine/object/game_object.h"

struct FontRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FontRect&) const = default;
};

// One entry of a custom font's character table.
struct CharacterInfo {
    int index = 0; // the character code
    FontRect uv;   // in fractions of the font texture; a negative height (rows run top-down)
    FontRect vert; // in pixels
    float advance = 0;
};

// A font drawn from a texture by its character table.
struct CustomFont {
    std::string name;
    std::vector<CharacterInfo> characterInfo;

    static void reflect(eng::Reflect<CustomFont>& r) { r.field("name", &CustomFont::name); }
};

// Builds a custom font's character table from a bitmap-font description (the text resource
// m_data, "content/<m_data>.fnt") on its first frame.
class MyFont : public eng::Component {
public:
    CustomFont m_myFont;
    std::string m_data;
    BMFont mbFont;

    static void reflect(eng::Reflect<MyFont>& r) {
        r.field("m_myFont", &MyFont::m_myFont);
        r.field("m_data", &MyFont::m_data);
    }

    void start() override;
    // The character table of a parsed description, one entry per glyph in glyph order.
    static std::vector<CharacterInfo> characterTable(const BMFont& font);
};
