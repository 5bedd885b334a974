/*
 * Checks how a text bitmap-font description becomes a BMFont and how MyFont turns that into a
 * character table. Some tests hand text directly to BMFontReader::Load; the others place a MyFont
 * in a world whose content root is the fixture folder and let one frame load it. Bad input has to
 * leave an empty result and also a log line that says what was wrong.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/texts/BMFontReader.h"
#include "core/texts/MyFont.h"
#include "engine/testing/harness.h"

namespace {

// A fixture that cannot be opened gives an empty string, which the reader refuses, so the test
// fails at its first assertion.
std::string fixture(const char* name) {
    std::ifstream in(std::string(GAME_TEST_FIXTURES) + "/font/Fonts/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Resource names are resolved from this root, so "Fonts/digits" stands for Fonts/digits.fnt below
// it.
eng::testing::HarnessOptions fontContent() {
    eng::testing::HarnessOptions o;
    o.content = std::string(GAME_TEST_FIXTURES) + "/font";
    return o;
}

// The data name has to be set before the frame runs, because that is when the component loads it.
// The reference belongs to the harness world and must not be used after it.
MyFont& placeFont(eng::testing::Harness& h, const std::string& data) {
    auto* o = h.world().create("font");
    auto* f = o->addComponent<MyFont>();
    f->m_data = data;
    f->m_myFont.name = "digits";
    h.frames(1);
    return *f;
}

} // namespace

TEST(BitmapFont, ReadsTheDescriptionInGlyphOrder) {
    eng::testing::Harness h;
    BMFont font;
    ASSERT_TRUE(BMFontReader::Load(font, "digits", fixture("digits.fnt")));
    EXPECT_EQ(font.name, "Digits Bold");
    EXPECT_EQ(font.spriteName, "digits_0.png");
    EXPECT_EQ(font.charSize, 36);
    EXPECT_EQ(font.baseOffset, 29);
    EXPECT_EQ(font.texWidth, 128);
    EXPECT_EQ(font.texHeight, 64);
    ASSERT_EQ(font.glyphs.size(), 3u);
    // 49 comes before 48, so the glyphs are not sorted by character code.
    EXPECT_EQ(font.glyphs[0].index, 49);
    EXPECT_EQ(font.glyphs[1].index, 48);
    // Looks up by character code, not by position, and gives null for a code the font lacks.
    const BMGlyph* one = font.glyph(49);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->advance, 18);
    // Kerning is a flat list of pairs, the following character and then the amount: 48 after 49 is
    // moved by -2.
    EXPECT_EQ(one->kerning, (std::vector<int>{48, -2}));
}

TEST(BitmapFont, MyFontFillsTheCharacterTableFromTheGlyphs) {
    eng::testing::Harness h(fontContent());
    MyFont& f = placeFont(h, "Fonts/digits");
    const auto& table = f.m_myFont.characterInfo;
    ASSERT_EQ(table.size(), 3u);
    const CharacterInfo& one = table[0];
    EXPECT_EQ(one.index, 49);
    // The glyph lies at pixel (32, 16), is 16 by 32 in size, and the texture is 128 by 64. Pixels
    // count from the top but v counts from the bottom, so y becomes 1 - 16/64 = 0.75 and the
    // height is negative, -0.5. The result is (0.25, 0.75, 0.125, -0.5).
    EXPECT_EQ(one.uv, (FontRect{32 / 128.f, 1 - 16 / 64.f, 16 / 128.f, -32 / 64.f}));
    EXPECT_EQ(one.vert, (FontRect{2, 0, 16, 32}));
    EXPECT_EQ(one.advance, 18);
    EXPECT_EQ(table[1].uv, (FontRect{0, 1, 20 / 128.f, -30 / 64.f}));
    EXPECT_EQ(table[2].index, 32);
}

TEST(BitmapFont, MalformedDescriptionsAreReportedAndReadAsEmpty) {
    eng::testing::Harness h;
    const std::string common = "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=1\n";
    struct Case {
        // A std::string and not a C string, because one case contains a zero byte. Its explicit
        // length of 25 counts the 24 visible characters and that zero, which would otherwise be
        // cut off.
        std::string text;
        // A fragment of the expected log line, so the wording around it may change freely.
        const char* says;
    } cases[] = {
        {"info face=\"x\"\nchar id=48 x=0 y=0 width=2 height=2\n", "before the \"common\" line"},
        {"info face=\"x\"\n", "no \"common\" line"},
        {"", "no \"common\" line"},
        {"common lineHeight=36 scaleW=0 scaleH=64\n", "out of range"},
        {"common lineHeight=36 scaleH=64\n", "has no scaleW"},
        {"common scaleW=99999 scaleH=64\n", "out of range"},
        {"common scaleW=128 scaleH=64 pages=2\n", "one texture page"},
        {common + "char id=48 x=abc y=0 width=2 height=2\n", "x=\"abc\" is not a whole number"},
        {common + "char id=48 x=1.5 y=0 width=2 height=2\n", "is not a whole number"},
        {common + "char id=48 x=0 y=0 width=2\n", "line 2: has no height"},
        {common + "char id=48 x=0 y=0 width=-2 height=2\n", "negative"},
        {common + "char id=48 x=0 y=0 width=2 height=2 page=1\n", "texture page 1"},
        {common + "char id=99999999999 x=0 y=0 width=2 height=2\n", "not a whole number"},
        {"info face=\"unterminated\n" + common, "line 1: unterminated quote"},
        {common + "kerning first=48 second=x amount=1\n", "second=\"x\""},
        {std::string("common scaleW=1 scaleH=1\0", 25), "not a text description"},
        {std::string(BMFontReader::kMaxBytes + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Without this a message from an earlier case could satisfy the check below.
        h.log().clear();
        BMFont font;
        // Starts with two stale glyphs, so the check for emptiness proves that a failed load
        // clears the font it was given.
        font.glyphs.resize(2);
        EXPECT_FALSE(BMFontReader::Load(font, "bad", c.text));
        EXPECT_TRUE(font.glyphs.empty());
        EXPECT_EQ(font.texWidth, 0);
        EXPECT_TRUE(h.log().contains(c.says));
    }
}

TEST(BitmapFont, ToleratesWhatCarriesNothing) {
    eng::testing::Harness h;
    BMFont font;
    // Windows line ends, a blank line and an unknown kind of line are passed over without failing
    // the load.
    const std::string text = "common scaleW=64 scaleH=64 pages=1\r\n\r\nsomething else=1\n"
                             "char id=65 x=0 y=0 width=4 height=4 xadvance=5\n"
                             "char id=66 x=4 y=0 width=4 height=4 xadvance=5\n"
                             "char id=65 x=8 y=0 width=4 height=4 xadvance=7\n" // a repeated character: the later line wins
                             "kerning first=1 second=500 amount=3\n";           // for a character the font lacks
    ASSERT_TRUE(BMFontReader::Load(font, "ok", text));
    // Three character rows give two glyphs. The second row for 65 overwrites the first in place,
    // so 65 stays at position 0 while x goes from 0 to 8 and the advance from 5 to 7.
    ASSERT_EQ(font.glyphs.size(), 2u);
    EXPECT_EQ(font.glyphs[0].index, 65);
    EXPECT_EQ(font.glyphs[0].x, 8);
    EXPECT_EQ(font.glyphs[0].advance, 7);
    EXPECT_EQ(font.name, "ok") << "named after its resource without an info line";
}

TEST(BitmapFont, MyFontKeepsItsTableForABrokenOrMissingDescription) {
    eng::testing::Harness h(fontContent());
    MyFont& broken = placeFont(h, "Fonts/broken");
    EXPECT_TRUE(broken.m_myFont.characterInfo.empty());
    EXPECT_TRUE(h.log().contains("Fonts/broken.fnt: bitmap font, line 2"));
    EXPECT_TRUE(h.log().contains("node \"font\": MyFont: \"Fonts/broken\" is not a bitmap-font description"));
    MyFont& missing = placeFont(h, "Fonts/none");
    EXPECT_TRUE(missing.m_myFont.characterInfo.empty());
    EXPECT_TRUE(h.log().contains("no bitmap-font description \"Fonts/none\""));
    // From the content root this path leads back to the good digits file. An empty table therefore
    // means that the path was refused, not that no file was there.
    MyFont& escaping = placeFont(h, "../font/Fonts/digits");
    EXPECT_TRUE(escaping.m_myFont.characterInfo.empty()) << "resource paths stay inside the content root";
}
