/*
 * Splits a label's string into coloured runs in one pass, with a stack of colours so that tags can
 * nest. Colour values are read by the same codec as reflected Color fields.
 */
#include "engine/ui/text.h"

#include "engine/object/reflect.h"

namespace eng {
namespace {

bool parseColour(const std::string& hex, Color& out) {
    nlohmann::json j = hex;
    struct NoRefs : FieldContext {
        void deferObject(std::string, std::function<bool(GameObject*)>) override {}
    } ctx;
    std::string err;
    return FieldCodec<Color>::read(out, j, ctx, err);
}

} // namespace

std::vector<Text::Run> Text::runs() const {
    std::vector<Run> out;
    if (!richText) return {{text, color}};
    // The label's own colour stays at the bottom, so a stray closing tag is kept as text.
    std::vector<Color> stack{color};
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) out.push_back({cur, stack.back()});
        cur.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 7, "<color=") == 0) {
            const size_t close = text.find('>', i);
            Color c = stack.back();
            // A tag that is unclosed or has an unreadable colour falls through and shows as typed.
            if (close != std::string::npos && parseColour(text.substr(i + 7, close - i - 7), c)) {
                // Text gathered so far must go out under the old colour before the stack changes.
                flush();
                stack.push_back(c);
                i = close + 1;
                continue;
            }
        }
        if (text.compare(i, 8, "</color>") == 0 && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += 8;
            continue;
        }
        cur += text[i++];
    }
    flush();
    return out;
}

std::string Text::plainText() const {
    std::string s;
    for (const auto& r : runs()) s += r.text;
    return s;
}

} // namespace eng
