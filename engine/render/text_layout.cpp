/*
 * Turns coloured runs into lines of positioned pieces. atomize() cuts the runs into atoms;
 * layoutText() measures them, joins those that may not be parted into words and passes these to a
 * LineBuilder, with breakWord() stepping in for a word wider than a whole line. Widths come from
 * the caller's measure function, and a maximum of 0 or less turns wrapping off.
 */
#include "engine/render/text_layout.h"

#include <cstdint>

namespace eng {
namespace {

// The smallest unit the breaker moves: a word part, one CJK character, a space run or a newline.
struct Atom {
    std::string text;
    Color color;
    bool breakBefore = true;
    bool space = false;
    bool newline = false;
    float width = 0;
};

// A byte that cannot lead a sequence counts as 1, so the loops over the text always move on.
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Joins the payload bits without checking them: E4 B8 AD gives 0x4000 | 0xE00 | 0x2D, which is
// 0x4E2D.
std::uint32_t decode(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])); };
    switch (s.size()) {
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default: return b(0);
    }
}

// Code points a line may break before without a space. atomize() tests noBreakBefore() first, so
// closing marks in these ranges stay with the text ahead of them.
bool isWide(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

bool noBreakBefore(std::uint32_t cp) {
    switch (cp) {
    case ',':
    case '.':
    case ';':
    case ':':
    case '!':
    case '?':
    case ')':
    case ']':
    case '}':
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1B:
    case 0xFF1A:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x300B:
    case 0x3009:
    case 0x3011:
    case 0x2026:
    case 0x201D: return true;
    default: return false;
    }
}

std::vector<Atom> atomize(const std::vector<Text::Run>& runs) {
    // Carried across runs, so a colour change does not open a break: red "ab" then blue "cd" gives
    // two atoms, the second with breakBefore false.
    enum class Prev { None, Space, Wide, Narrow } prev = Prev::None;
    std::vector<Atom> atoms;
    for (const auto& run : runs) {
        const std::string& s = run.text;
        for (size_t i = 0; i < s.size();) {
            const size_t n = std::min(utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
            const std::string_view ch(s.data() + i, n);
            i += n;
            const std::uint32_t cp = decode(ch);
            Atom* last = atoms.empty() ? nullptr : &atoms.back();
            const bool sameColour = last && last->color == run.color;
            if (cp == '\n') {
                atoms.push_back({"", run.color, true, false, true});
                prev = Prev::None;
            } else if (cp == ' ' || cp == '\t') {
                if (last && last->space && sameColour) last->text += ' ';
                else atoms.push_back({" ", run.color, true, true});
                prev = Prev::Space;
            } else if (noBreakBefore(cp) && prev != Prev::None && prev != Prev::Space) {
                if (sameColour) last->text += ch;
                else atoms.push_back({std::string(ch), run.color, false});
                prev = isWide(cp) ? Prev::Wide : Prev::Narrow;
            } else if (isWide(cp)) {
                atoms.push_back({std::string(ch), run.color, true});
                prev = Prev::Wide;
            } else {
                if (prev == Prev::Narrow && sameColour) last->text += ch;
                else atoms.push_back({std::string(ch), run.color, prev != Prev::Narrow});
                prev = Prev::Narrow;
            }
        }
    }
    return atoms;
}

class LineBuilder {
public:
    LineBuilder(float maxWidth, const TextMeasure& measure) : maxWidth_(maxWidth), measure_(measure) {}

    bool empty() const { return atoms_.empty(); }
    bool fits(float w) const { return maxWidth_ <= 0 || width_ + w <= maxWidth_; }
    bool wrapped() const { return wrapped_; }
    void add(Atom a) {
        width_ += a.width;
        atoms_.push_back(std::move(a));
    }
    // wrapping tells whether the width ended the line, and not a newline or the end of the text.
    // Trailing spaces go either way. With no atoms left it still adds a line, so blank lines keep
    // their place.
    void finish(bool wrapping) {
        while (!atoms_.empty() && atoms_.back().space) atoms_.pop_back();
        TextLine line;
        for (const auto& a : atoms_) {
            if (!line.pieces.empty() && line.pieces.back().color == a.color) line.pieces.back().text += a.text;
            else line.pieces.push_back({a.text, a.color});
        }
        // A joined piece is measured as a whole, since kerning can make it differ from the sum of
        // its atoms, which serves only to test the fit.
        for (auto& p : line.pieces) {
            p.x = line.width;
            p.width = measure_(p.text);
            line.width += p.width;
        }
        lines_.push_back(std::move(line));
        atoms_.clear();
        width_ = 0;
        wrapped_ = wrapping;
    }
    std::vector<TextLine> take() { return std::move(lines_); }

private:
    float maxWidth_;
    const TextMeasure& measure_;
    std::vector<Atom> atoms_;
    float width_ = 0;
    bool wrapped_ = false;
    std::vector<TextLine> lines_;
};

// Places a word too long for any line one character at a time.
void breakWord(const std::vector<Atom>& word, LineBuilder& line, const TextMeasure& measure) {
    for (const auto& a : word) {
        for (size_t i = 0; i < a.text.size();) {
            const size_t n = std::min(utf8Length(static_cast<unsigned char>(a.text[i])), a.text.size() - i);
            Atom ch{a.text.substr(i, n), a.color, false};
            i += n;
            ch.width = measure(ch.text);
            // An empty line takes a character of any width, so the loop cannot stall. At 10 a
            // character and a maximum of 25, "abcde" gives "ab", "cd" and an open "e" that the
            // next word may follow.
            if (!line.empty() && !line.fits(ch.width)) line.finish(true);
            line.add(std::move(ch));
        }
    }
}

} // namespace

std::vector<TextLine> layoutText(const std::vector<Text::Run>& runs, float maxWidth, const TextMeasure& measure) {
    std::vector<Atom> atoms = atomize(runs);
    if (atoms.empty()) return {};
    for (auto& a : atoms) a.width = a.text.empty() ? 0 : measure(a.text);

    LineBuilder line(maxWidth, measure);
    for (size_t i = 0; i < atoms.size();) {
        size_t end = i + 1;
        if (!atoms[i].space && !atoms[i].newline)
            while (end < atoms.size() && !atoms[end].breakBefore) ++end;
        std::vector<Atom> word(atoms.begin() + static_cast<long>(i), atoms.begin() + static_cast<long>(end));
        i = end;
        if (word.front().newline) {
            line.finish(false);
            continue;
        }
        if (word.front().space) {
            // Spaces are added without a fit test. They are dropped at the start of a wrapped line
            // but kept after a newline, as indentation.
            if (!(line.empty() && line.wrapped())) line.add(std::move(word.front()));
            continue;
        }
        float w = 0;
        for (const auto& a : word) w += a.width;
        // At 10 a character and a maximum of 50, "ab cd ef" reaches 60 with its second space, so
        // "ef" wraps and the closed line trims back to "ab cd", 50 wide.
        if (!line.empty() && !line.fits(w)) line.finish(true);
        if (!line.fits(w)) {
            breakWord(word, line, measure);
            continue;
        }
        for (auto& a : word) line.add(std::move(a));
    }
    // Closes the last line even when it is empty, so a text that ends in a newline gets a blank
    // line at its end.
    line.finish(false);
    return line.take();
}

} // namespace eng
