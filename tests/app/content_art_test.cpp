// The pictures the shipped content names are there, and each drawing under art/ has been rendered
// to the picture the content loads, at the size the drawing declares.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/ui/sprite.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = GAME_SOURCE_DIR;
const fs::path kContent = kSource / "content";

// Binary mode hands the PNG bytes to pngSize unchanged. A file that cannot be opened gives an
// empty string, which the JSON parser then refuses as malformed.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string relPath(const fs::path& p, const fs::path& root) { return fs::relative(p, root).generic_string(); }

// Walks nested objects and arrays to the bottom. A "sprite" key counts when its value is a
// non-empty string; a value of another kind is still searched for sprites inside it. The naming
// file is part of the entry, so a picture missing from two files is listed once for each of them.
void collectSprites(const nlohmann::json& j, const std::string& file, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "sprite" && it->is_string() && !it->get<std::string>().empty())
                out.insert(it->get<std::string>() + "  (named in " + file + ")");
            collectSprites(*it, file, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) collectSprites(e, file, out);
    }
}

// Content names pictures without the extension and relative to the content folder, so "avatar/3-1"
// stands for content/avatar/3-1.png.
bool pictureExists(const std::string& resource) { return fs::exists(kContent / (resource + ".png")); }

TEST(ContentArt, EverySpriteTheContentNamesIsAPicture) {
    std::set<std::string> named;
    for (const auto& e : fs::recursive_directory_iterator(kContent)) {
        if (e.path().extension() != ".json") continue;
        // With exceptions switched off, malformed JSON comes back as a discarded value, so the
        // assertion below can name the broken file.
        auto j = nlohmann::json::parse(readAll(e.path()), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << e.path();
        collectSprites(j, relPath(e.path(), kContent), named);
    }
    // Without this check a changed key name or a wrong content folder would find no sprites and
    // let the test pass on nothing.
    ASSERT_FALSE(named.empty());
    std::string missing;
    for (const auto& entry : named) {
        // Cuts off the suffix collectSprites added: "ui/door  (named in home.json)" becomes
        // "ui/door" again.
        const std::string resource = entry.substr(0, entry.find("  (named in "));
        if (!pictureExists(resource)) missing += "\n  " + entry;
    }
    EXPECT_TRUE(missing.empty()) << "pictures missing:" << missing;
}

TEST(ContentArt, EveryTalkPortraitIsAPicture) {
    auto rows = nlohmann::json::parse(readAll(kContent / "Data/talkInfo.json"));
    // Matches two numbers joined by a dash at the start of the line and followed by a bar: "
    // 12-3|Hello" captures "12-3", while "12|Hello" names no portrait.
    const std::regex portrait(R"(^\s*([0-9]+-[0-9]+)\|)");
    std::string missing;
    for (const auto& row : rows)
        for (const char* line : {"info", "info1", "info2"}) {
            if (!row.contains(line) || !row[line].is_string()) continue;
            // The match keeps iterators into the searched text, so the text has to be a named
            // string that outlives it.
            const std::string text = row[line].get<std::string>();
            std::smatch m;
            if (std::regex_search(text, m, portrait) && !pictureExists("avatar/" + m[1].str()))
                missing += "\n  avatar/" + m[1].str() + " (talk " + row["talkID"].dump() + ")";
        }
    EXPECT_TRUE(missing.empty()) << "portraits missing:" << missing;
}

// Reads one size from the opening svg tag. The whitespace required before the name keeps
// "stroke-width" from being taken for "width". The value is rounded to the nearest whole number,
// so "63.5px" gives 64; a missing attribute or another unit such as "100%" gives -1.
int svgSize(const std::string& svg, const char* attr) {
    const std::regex re(std::string(R"(<svg[^>]*\s)") + attr + R"re(="([0-9.]+)(px)?")re");
    std::smatch m;
    return std::regex_search(svg, m, re) ? static_cast<int>(std::stod(m[1].str()) + 0.5) : -1;
}

TEST(ContentArt, EveryDrawingIsRenderedAtItsSize) {
    const fs::path art = kSource / "art";
    if (!fs::exists(art)) GTEST_SKIP() << "no drawings";
    std::string faults;
    int drawings = 0;
    for (const auto& e : fs::recursive_directory_iterator(art)) {
        if (e.path().extension() != ".svg") continue;
        ++drawings;
        const std::string rel = relPath(e.path(), art);
        // Dropping the four characters of ".svg" maps art/ui/door.svg to content/ui/door.png.
        const fs::path png = kContent / (rel.substr(0, rel.size() - 4) + ".png");
        if (!fs::exists(png)) {
            faults += "\n  " + rel + ": not rendered (run scripts/art)";
            continue;
        }
        const std::string svg = readAll(e.path());
        // A drawing lacking a usable width or height, reported as -1, skips the size comparison
        // below, but its picture must still be a readable PNG.
        const int w = svgSize(svg, "width"), h = svgSize(svg, "height");
        int pw = 0, ph = 0;
        if (!eng::Sprites::pngSize(readAll(png), pw, ph)) {
            faults += "\n  " + relPath(png, kSource) + ": not a PNG";
        } else if (w > 0 && h > 0 && (pw != w || ph != h)) {
            faults += "\n  " + rel + ": drawn " + std::to_string(w) + "x" + std::to_string(h) + ", picture " +
                std::to_string(pw) + "x" + std::to_string(ph) + " (run scripts/art)";
        }
    }
    EXPECT_TRUE(faults.empty()) << drawings << " drawings:" << faults;
}

} // namespace
