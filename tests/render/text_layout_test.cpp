#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

namespace {

using eng::Color;
using eng::Text;

// Ten units a character, whatever its width in bytes.
float measure(std::string_view s) {
    float n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so 侦探, six bytes long,
    // counts as two characters and measures 20.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) n += 10;
    return n;
}

std::vector<std::string> lineTexts(const std::vector<eng::TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        std::string s;
        for (const auto& p : l.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. A width of 0 means no wrapping.
struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksWhereAReaderExpects) {
    const auto& c = GetParam();
    EXPECT_EQ(lineTexts(eng::layoutText({{c.text, Color{}}}, c.width, measure)), c.lines);
}

// A line may fill the width exactly: "hello big" is nine characters, 90 units. In
// closingPunctuationStays 侦探 would fit in 20, but the comma would then open the next line, so 探
// moves down with it.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrap,
                         ::testing::Values(WrapCase{"words", "hello big world", 90, {"hello big", "world"}},
                                           WrapCase{"spacesDroppedAtBreaks", "aa   bb", 30, {"aa", "bb"}},
                                           WrapCase{"cjkBetweenCharacters", "侦探证据", 25, {"侦探", "证据"}},
                                           WrapCase{"closingPunctuationStays", "侦探，证据", 20, {"侦", "探，", "证据"}},
                                           WrapCase{"mixedScripts", "证据abc", 40, {"证据", "abc"}},
                                           WrapCase{"longWordByCharacters", "abcdefgh", 30, {"abc", "def", "gh"}},
                                           WrapCase{"newlines", "a\n\nb", 100, {"a", "", "b"}},
                                           WrapCase{"leadingSpacesAfterNewlineKept", "a\n  b", 100, {"a", "  b"}},
                                           WrapCase{"noWidthNoWrap", "hello big world", 0, {"hello big world"}},
                                           WrapCase{"empty", "", 100, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, KeepsRunColoursAndPlacesPieces) {
    const Color red{1, 0, 0, 1}, white{};
    const auto lines = eng::layoutText({{"红色", red}, {"白", white}, {"字", white}}, 0, measure);
    ASSERT_EQ(lines.size(), 1u);
    // The two white runs join into one piece. It starts at x 20, after two red characters of 10
    // each, and brings the line to 40.
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[0].text, "红色");
    EXPECT_EQ(lines[0].pieces[0].color, red);
    EXPECT_EQ(lines[0].pieces[1].text, "白字");
    EXPECT_EQ(lines[0].pieces[1].x, 20);
    EXPECT_EQ(lines[0].width, 40);
}

TEST(TextLayout, AWordSplitByColoursIsStillOneWord) {
    const Color red{1, 0, 0, 1}, white{};
    // Breaking at the colour change would give "ab" / "cd"; the word only breaks by characters.
    const auto lines = eng::layoutText({{"x ab", red}, {"cd", white}}, 30, measure);
    // The word abcd needs 40 units and the limit is 30, so it moves off the line with x and is
    // then cut after three characters, across the colour change.
    EXPECT_EQ(lineTexts(lines), (std::vector<std::string>{"x", "abc", "d"}));
}

} // namespace
