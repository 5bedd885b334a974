/*
 * Turns the text of a bitmap-font description into a BMFont, one line at a time. Load screens the
 * raw bytes, readLines cuts them into lines, splitLine breaks a line into a kind and its fields,
 * and readCommon, readChar or readKerning converts those fields through a Parser. Order matters:
 * "common" has to come before the first "char", and a kerning pair finds only characters already
 * read. The result is built in a local font and handed over at the end, so the caller never sees a
 * half-read one.
 */
#include "core/texts/BMFontReader.h"

#include <charconv>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/base/content_warnings.h"

namespace {

using Fields = std::map<std::string, std::string, std::less<>>;
using GlyphIndex = std::unordered_map<int, size_t>; // character code -> place in the glyph list

// Splits `kind key=value key="quoted value" ...`; false on an unterminated quote.
bool splitLine(std::string_view line, std::string& kind, Fields& fields) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    skipBlanks();
    const size_t kindStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    kind = std::string(line.substr(kindStart, i - kindStart));
    while (true) {
        skipBlanks();
        if (i >= line.size()) return true;
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key(line.substr(keyStart, i - keyStart));
        // A key with no '=' is kept with an empty value, so reading it as a number fails instead
        // of falling back to the default.
        if (i >= line.size() || line[i] != '=') {
            fields[key] = "";
            continue;
        }
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            // The search for the closing quote lets a value hold blanks: `face="My Font" size=32`
            // gives face the text `My Font`, and the cursor then stands just past the quote.
            if (close == std::string_view::npos) return false;
            value = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            value = std::string(line.substr(start, i - start));
        }
        fields[key] = std::move(value);
    }
}

// Converts the fields of one line and remembers whether that line has failed. It keeps the name by
// reference, so the string must outlive it.
class Parser {
public:
    Parser(const std::string& name, int lineNo) : name_(name), line_(lineNo) {}

    // A whole integer field; a missing one gives def when allowed, else an error.
    std::optional<int> integer(const Fields& f, std::string_view key, std::optional<int> def = std::nullopt) {
        auto it = f.find(key);
        if (it == f.end()) {
            if (!def) fail("has no " + std::string(key));
            return def;
        }
        const std::string& s = it->second;
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The number must fill the whole value: "12px" stops early at 'p', "1.5" stops at the dot,
        // and a value too large for int sets ec.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
            fail(std::string(key) + "=\"" + s + "\" is not a whole number");
            return std::nullopt;
        }
        return v;
    }
    void fail(const std::string& why) {
        // Only the first problem of a line is reported. Callers can therefore read several fields
        // in a row and test failed() once afterwards.
        if (failed_) return;
        failed_ = true;
        eng::ContentWarnings::warn(name_ + ".fnt", "", "bitmap font, line " + std::to_string(line_) + ": " + why);
    }
    bool failed() const { return failed_; }

private:
    const std::string& name_;
    int line_;
    bool failed_ = false;
};

bool readCommon(BMFont& font, const Fields& f, Parser& p) {
    auto lineHeight = p.integer(f, "lineHeight", 0);
    auto base = p.integer(f, "base", 0);
    auto w = p.integer(f, "scaleW");
    auto h = p.integer(f, "scaleH");
    auto pages = p.integer(f, "pages", 1);
    // This test must come before the dereferences below: while nothing has failed, each of the
    // optionals holds a value.
    if (p.failed()) return false;
    // Sizes above zero matter later too, since texture coordinates are computed by dividing by
    // them.
    if (*w <= 0 || *h <= 0 || *w > BMFontReader::kMaxTexture || *h > BMFontReader::kMaxTexture) {
        p.fail("texture size " + std::to_string(*w) + "x" + std::to_string(*h) + " is out of range");
        return false;
    }
    if (*pages != 1) {
        p.fail("only one texture page is supported, not " + std::to_string(*pages));
        return false;
    }
    font.charSize = *lineHeight;
    font.baseOffset = *base;
    font.texWidth = *w;
    font.texHeight = *h;
    return true;
}

bool readChar(BMFont& font, GlyphIndex& index, const Fields& f, Parser& p) {
    BMGlyph g;
    auto id = p.integer(f, "id");
    auto x = p.integer(f, "x"), y = p.integer(f, "y");
    auto w = p.integer(f, "width"), h = p.integer(f, "height");
    auto ox = p.integer(f, "xoffset", 0), oy = p.integer(f, "yoffset", 0);
    auto adv = p.integer(f, "xadvance", 0);
    auto page = p.integer(f, "page", 0), chnl = p.integer(f, "chnl", 0);
    // Covers all ten reads above; the required fields are id, x, y, width and height, and the rest
    // default to 0.
    if (p.failed()) return false;
    if (*id < 0 || *x < 0 || *y < 0 || *w < 0 || *h < 0) {
        p.fail("negative character id, place or size");
        return false;
    }
    if (*page != 0) {
        p.fail("character on texture page " + std::to_string(*page));
        return false;
    }
    g.index = *id;
    g.x = *x;
    g.y = *y;
    g.width = *w;
    g.height = *h;
    g.offsetX = *ox;
    g.offsetY = *oy;
    g.advance = *adv;
    g.channel = *chnl;
    if (auto it = index.find(g.index); it != index.end()) { // a repeated character: the later line wins
        BMGlyph& old = font.glyphs[it->second];
        // Kerning pairs already read for this character hang on the old glyph, so they are moved
        // across before it is overwritten.
        g.kerning = std::move(old.kerning);
        old = std::move(g);
        return true;
    }
    // Checked after the duplicate lookup, so a repeated character is still accepted when the list
    // is full.
    if (font.glyphs.size() >= BMFontReader::kMaxGlyphs) {
        p.fail("more than " + std::to_string(BMFontReader::kMaxGlyphs) + " characters");
        return false;
    }
    // The size before push_back is the place the new glyph will take, so the first glyph is
    // indexed as 0.
    index.emplace(g.index, font.glyphs.size());
    font.glyphs.push_back(std::move(g));
    return true;
}

// Stores a pair on its second character, as two consecutive ints: first=65 second=86 amount=-2
// appends 65, -2 to glyph 86. Repeated pairs are appended, not merged.
bool readKerning(BMFont& font, const GlyphIndex& index, const Fields& f, Parser& p) {
    auto first = p.integer(f, "first"), second = p.integer(f, "second"), amount = p.integer(f, "amount");
    if (p.failed()) return false;
    auto it = index.find(*second);
    if (it == index.end()) return true; // a pair for a character the font lacks changes nothing
    BMGlyph& g = font.glyphs[it->second];
    g.kerning.push_back(*first);
    g.kerning.push_back(*amount);
    return true;
}

bool readLines(BMFont& font, const std::string& name, std::string_view bytes) {
    bool haveCommon = false;
    GlyphIndex index;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= bytes.size()) {
        const size_t nl = bytes.find('\n', pos);
        std::string_view line = bytes.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Going one past the end stops the loop after the last line. "a\nb" has size 3: pos goes
        // 0, 2, then 4. Text that ends in a newline yields one more blank line, which is ignored.
        pos = nl == std::string_view::npos ? bytes.size() + 1 : nl + 1;
        ++lineNo;
        // Drops the carriage return of Windows line ends, which would otherwise stick to the last
        // value and make a number unreadable.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Parser p(name, lineNo);
        std::string kind;
        Fields f;
        if (!splitLine(line, kind, f)) {
            p.fail("unterminated quote");
            return false;
        }
        if (kind == "info") {
            if (auto it = f.find("face"); it != f.end()) font.name = it->second;
        } else if (kind == "common") {
            if (!readCommon(font, f, p)) return false;
            haveCommon = true;
        } else if (kind == "page") {
            if (auto it = f.find("file"); it != f.end()) font.spriteName = it->second;
        } else if (kind == "char") {
            if (!haveCommon) {
                p.fail("a character before the \"common\" line");
                return false;
            }
            if (!readChar(font, index, f, p)) return false;
        } else if (kind == "kerning") {
            if (!readKerning(font, index, f, p)) return false;
        }
        // "chars", "kernings", blank and unknown lines carry nothing we need.
    }
    if (!haveCommon) {
        Parser(name, lineNo).fail("no \"common\" line");
        return false;
    }
    return true;
}

} // namespace

// Scans the glyphs in order and returns null for an absent character. The pointer goes into the
// vector, so it is good only while glyphs is not changed.
const BMGlyph* BMFont::glyph(int index) const {
    for (const auto& g : glyphs)
        if (g.index == index) return &g;
    return nullptr;
}

bool BMFontReader::Load(BMFont& font, const std::string& name, std::string_view bytes) {
    // Cleared first, so that each early return below leaves no data from an earlier load.
    font = BMFont{};
    if (bytes.size() > kMaxBytes) {
        eng::ContentWarnings::warn(name + ".fnt", "", "bitmap font larger than " + std::to_string(kMaxBytes) + " bytes");
        return false;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        eng::ContentWarnings::warn(name + ".fnt", "", "bitmap font that is not a text description");
        return false;
    }
    BMFont read;
    if (!readLines(read, name, bytes)) return false;
    if (read.name.empty()) read.name = name;
    font = std::move(read);
    return true;
}
