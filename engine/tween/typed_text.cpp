/*
 * Cuts a string once into tokens that cover it end to end, so a prefix can be rebuilt by appending
 * token ranges. The constructor does the cutting. prefix() then walks the tokens, counts those
 * that are not tags, and keeps a stack of open tags to close at the cut.
 */
#include "engine/tween/typed_text.h"

#include <algorithm>
#include <array>

namespace eng {
namespace {

size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1; // a stray byte counts on its own
}

// "<name>", "<name=value>" or "</name>" for a tag the text renderer knows; its length or 0.
size_t tagAt(std::string_view s, size_t i, bool& closing, std::string& name) {
    static constexpr std::array<std::string_view, 4> kNames{"color", "b", "i", "size"};
    if (s[i] != '<') return 0;
    const size_t close = s.find('>', i);
    if (close == std::string_view::npos) return 0;
    std::string_view body = s.substr(i + 1, close - i - 1);
    closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    const size_t eq = body.find('=');
    // A closing tag with a value, such as "</color=x>", is plain text.
    if (closing && eq != std::string_view::npos) return 0;
    const std::string_view n = body.substr(0, eq);
    // In "<color=<b>" this makes the outer '<' an ordinary character, so the scan still finds <b>
    // further on.
    if (body.find('<') != std::string_view::npos) return 0;
    if (std::find(kNames.begin(), kNames.end(), n) == kNames.end()) return 0;
    name = std::string(n);
    return close - i + 1;
}

} // namespace

TypedText::TypedText(std::string_view text, bool richText) : full_(text) {
    size_t i = 0;
    while (i < full_.size()) {
        bool closing = false;
        std::string name;
        if (const size_t n = richText ? tagAt(full_, i, closing, name) : 0) {
            tokens_.push_back({i, n, true, closing, std::move(name)});
            i += n;
            continue;
        }
        // A sequence cut short by the end of the string takes only the bytes that are left.
        const size_t n = std::min(utf8Length(static_cast<unsigned char>(full_[i])), full_.size() - i);
        tokens_.push_back({i, n, false, false, {}});
        ++characters_;
        i += n;
    }
}

std::string TypedText::prefix(int n) const {
    if (n >= characters_) return full_;
    std::string out;
    std::vector<const std::string*> open;
    int shown = 0;
    for (const auto& t : tokens_) {
        if (!t.tag) {
            // Stops at the character after the last one wanted, so closing tags directly behind
            // that one are still copied: "<b>ab</b>c" gives "<b>a</b>" for 1 and "<b>ab</b>" for
            // 2.
            if (shown == n) break;
            ++shown;
        } else if (t.closing) {
            if (open.empty()) continue;
            open.pop_back();
        } else {
            if (shown == n) break;
            open.push_back(&t.name);
        }
        out.append(full_, t.begin, t.size);
    }
    // Innermost first, so the tags nest properly.
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + **it + ">";
    return out;
}

} // namespace eng
