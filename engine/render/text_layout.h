#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"

namespace eng {

// One coloured piece of a laid-out line; x and width in the measuring unit (pixels).
struct TextPiece {
    std::string text;
    Color color;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
};

using TextMeasure = std::function<float(std::string_view)>;

// Breaks coloured runs into lines no wider than maxWidth (none when maxWidth <= 0): at '\n', at
// spaces between words and between CJK characters (closing punctuation stays with the character
// before it). A word wider than a whole line is broken between its characters. Spaces at the end
// of a line, or at the start of a wrapped one, are dropped.
std::vector<TextLine> layoutText(const std::vector<Text::Run>& runs, float maxWidth, const TextMeasure& measure);

} // namespace eng
