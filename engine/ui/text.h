#pragma once
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace eng {

// A label. With rich text, <color=#RRGGBB>..</color> (and #RRGGBBAA) colour parts of the string.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24;
    bool richText = true;
    int alignment = 4; // 0..8 row-major from the upper left; 4 is the centre

    static void reflect(Reflect<Text>& r) {
        r.base<Graphic>();
        r.field("text", &Text::text);
        r.field("fontSize", &Text::fontSize);
        r.field("richText", &Text::richText);
        r.field("alignment", &Text::alignment);
    }

    Text() { raycastTarget = false; }
    const std::string& getText() const { return text; }
    void setText(std::string t) { text = std::move(t); }

    struct Run {
        std::string text;
        Color color;
    };
    // The string split into coloured runs (tags removed); plain text is one run of the text colour.
    std::vector<Run> runs() const;
    // The visible characters without tags.
    std::string plainText() const;
};

} // namespace eng
