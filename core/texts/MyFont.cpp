/*
 * Loads a bitmap-font description when the component starts and converts its glyphs into the
 * character table of m_myFont. If the text is absent or unreadable, start reports it and leaves
 * the existing table as it was.
 */
#include "core/texts/MyFont.h"

#include "core/util/DesignerFault.h"
#include "engine/scene/resources.h"

ENG_REGISTER(MyFont);

std::vector<CharacterInfo> MyFont::characterTable(const BMFont& font) {
    std::vector<CharacterInfo> table;
    // Guards the divisions below; a font that was never read has size 0.
    if (font.texWidth <= 0 || font.texHeight <= 0) return table;
    const float tw = static_cast<float>(font.texWidth), th = static_cast<float>(font.texHeight);
    table.reserve(font.glyphs.size());
    for (const BMGlyph& g : font.glyphs) {
        CharacterInfo c;
        c.index = g.index;
        // In a 256x256 texture, a glyph at x=64, y=32 sized 32x16 gives {0.25, 0.875, 0.125,
        // -0.0625}: v is flipped, and the negative height runs down from the top edge.
        c.uv = {g.x / tw, 1.f - g.y / th, g.width / tw, -(g.height / th)};
        c.vert = {static_cast<float>(g.offsetX), 0.f, static_cast<float>(g.width), static_cast<float>(g.height)};
        c.advance = static_cast<float>(g.advance);
        table.push_back(c);
    }
    return table;
}

void MyFont::start() {
    auto text = eng::Resources::text(m_data, ".fnt");
    if (!text) {
        designerFault(*this, "MyFont: no bitmap-font description \"" + m_data + "\"");
        return;
    }
    if (!BMFontReader::Load(mbFont, m_data, *text)) {
        designerFault(*this, "MyFont: \"" + m_data + "\" is not a bitmap-font description; font " + m_myFont.name + " kept");
        return;
    }
    m_myFont.characterInfo = characterTable(mbFont);
}
