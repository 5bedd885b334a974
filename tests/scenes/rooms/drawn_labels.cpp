#if GAME_WITH_SDL
#include "tests/scenes/rooms/drawn_labels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "core/texts/TextShow.h"
#include "core/texts/TextTable.h"
#include "core/texts/otherInfo.h"
#include "engine/render/presenter.h"
#include "engine/render/text_renderer.h"
#include "engine/time/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "tests/scenes/rooms/layout_checks.h"

namespace layout {
namespace {

using Pixel = eng::Snapshot::Pixel;

// A pixel belongs to a label's glyphs when drawing the label in a probe colour moves it, in some
// channel, by nearly half as much as the label's most moved pixel (under a popup's dimming mask that
// is less than over the open screen) and not by a mere rounding step. The faint fringe of the
// anti-aliasing is left out.
constexpr double kGlyphShare = 0.45;
constexpr int kGlyphFloor = 16;
// What lies under the glyphs is plain when every pixel under them is within this much, per channel,
// of their median colour: a flat fill or a soft shading passes, a frame's edge, a line of a picture
// or the border between a plate and the room does not. A few stray pixels (the plate's own
// anti-aliased corner under a glyph's tip) are let through.
constexpr int kPlainTolerance = 40;
// The plain ground must reach this many pixels past the glyphs on every side: text that touches a
// plate's border line is not on the plate.
constexpr int kMargin = 2;
constexpr double kStrayShare = 0.02;
constexpr int kStrayPixels = 4;
// Text against what is under it, as relative luminance (WCAG): 3:1 is the floor for large type.
constexpr double kMinContrast = 3.0;
// A pixel shows the probe as drawn (nothing translucent over the label there).
constexpr int kCoreStep = 10;

struct Label {
    eng::Text* text;
    const eng::GameObject* node;
    bool judged;
    std::string shown; // the visible characters
    std::vector<eng::Text::Run> runs;
    eng::Color colour;
    std::string source;
    bool rich;
    Rect ink{}; // where its glyphs can be, on the canvas
};

bool inScope(const eng::GameObject* node, const std::vector<const eng::GameObject*>& scopes) {
    if (scopes.empty()) return true;
    for (const eng::GameObject* s : scopes)
        if (s && within(node, *s)) return true;
    return false;
}

// The text-table row a label is filled from, when that row has no text in this language (a row the
// table leaves blank on purpose, a hotspot's empty caption, is not missing).
int missingRow(const eng::GameObject& o) {
    auto* show = o.getComponent<TextShow>();
    if (!show || show->textID <= 0) return 0;
    auto row = otherInfo::langhuageDire.find(std::to_string(show->textID));
    return row == otherInfo::langhuageDire.end() || !row->second.count(countryUSA()) ? show->textID : 0;
}

void collect(const eng::GameObject& o, const std::vector<const eng::GameObject*>& scopes, std::vector<Label>& out) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        auto* t = dynamic_cast<eng::Text*>(c.get());
        if (!t || !c->isActiveAndEnabled() || t->alpha() <= 0) continue;
        if (!hasArea(clip(worldBounds(o), kScreen))) continue;
        out.push_back({t, &o, inScope(&o, scopes), t->plainText(), t->runs(), t->color, t->text, t->richText});
    }
    for (int i = 0; i < o.childCount(); ++i) collect(*o.child(i), scopes, out);
}

double channel(double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double luminance(double r, double g, double b) { return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b); }
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

int diff(Pixel a, Pixel b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// The screen pixels of a canvas rect, clipped to the shot.
struct Box {
    int x0, y0, x1, y1;
};
Box pixelsOf(const Rect& r, const eng::Snapshot& shot) {
    const eng::Vec2 size{static_cast<float>(shot.width), static_cast<float>(shot.height)};
    const eng::Vec2 a = eng::Canvas::canvasToScreen({r.left, r.top}, size);
    const eng::Vec2 b = eng::Canvas::canvasToScreen({r.right, r.bottom}, size);
    return {std::clamp(static_cast<int>(a.x), 0, shot.width), std::clamp(static_cast<int>(a.y), 0, shot.height),
            std::clamp(static_cast<int>(std::ceil(b.x)), 0, shot.width),
            std::clamp(static_cast<int>(std::ceil(b.y)), 0, shot.height)};
}

// The probe a label is drawn in: pure green or pure magenta, whichever lies farther from the mean
// colour under it. One of the two always differs by half the range or more in some channel, and a
// dimming mask drawn over the label changes either, so a pixel that shows the probe exactly shows
// the label with nothing over it.
Pixel probeFor(const eng::Snapshot& base, const Rect& r) {
    const Box box = pixelsOf(clip(r, kScreen), base);
    double sr = 0, sg = 0, sb = 0;
    long n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Pixel p = base.at(x, y);
            sr += p.r, sg += p.g, sb += p.b, ++n;
        }
    if (n == 0) return {0, 255, 0, 255};
    sr /= static_cast<double>(n), sg /= static_cast<double>(n), sb /= static_cast<double>(n);
    const double fromGreen = std::max({sr, 255 - sg, sb}), fromMagenta = std::max({255 - sr, sg, 255 - sb});
    return fromGreen >= fromMagenta ? Pixel{0, 255, 0, 255} : Pixel{255, 0, 255, 255};
}

Pixel median(const eng::Snapshot& base, const std::vector<int>& glyphs) {
    std::array<std::vector<int>, 3> ch;
    for (int i : glyphs) {
        const Pixel p = base.pixels[static_cast<size_t>(i)];
        ch[0].push_back(p.r), ch[1].push_back(p.g), ch[2].push_back(p.b);
    }
    Pixel m;
    for (auto& c : ch) std::nth_element(c.begin(), c.begin() + static_cast<long>(c.size() / 2), c.end());
    m.r = static_cast<std::uint8_t>(ch[0][ch[0].size() / 2]);
    m.g = static_cast<std::uint8_t>(ch[1][ch[1].size() / 2]);
    m.b = static_cast<std::uint8_t>(ch[2][ch[2].size() / 2]);
    return m;
}

// The glyph pixels and every pixel within kMargin of one.
std::vector<int> widened(const std::vector<int>& glyphs, int width, int height) {
    std::vector<int> out;
    if (glyphs.empty()) return out;
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int p : glyphs)
        x0 = std::min(x0, p % width), x1 = std::max(x1, p % width), y0 = std::min(y0, p / width),
        y1 = std::max(y1, p / width);
    x0 = std::max(0, x0 - kMargin), y0 = std::max(0, y0 - kMargin);
    x1 = std::min(width - 1, x1 + kMargin), y1 = std::min(height - 1, y1 + kMargin);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<char> mark(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int p : glyphs)
        for (int dy = -kMargin; dy <= kMargin; ++dy)
            for (int dx = -kMargin; dx <= kMargin; ++dx) {
                const int x = p % width + dx - x0, y = p / width + dy - y0;
                if (x >= 0 && y >= 0 && x < w && y < h)
                    mark[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = 1;
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (mark[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)])
                out.push_back((y + y0) * width + x + x0);
    return out;
}

std::string rgb(Pixel p) {
    return "rgb(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// The lowest contrast of the label's runs (each faded with the text, as drawn) against `ground`.
double lowestContrast(const Label& l, Pixel ground) {
    const double gr = ground.r / 255.0, gg = ground.g / 255.0, gb = ground.b / 255.0;
    const double under = luminance(gr, gg, gb);
    double lowest = 1e9;
    for (const auto& run : l.runs) {
        if (run.text.find_first_not_of(" \n") == std::string::npos) continue;
        eng::Color c = run.color;
        if (!(c == l.colour)) c.a *= l.colour.a; // tagged parts fade with the text, as drawn
        const double a = std::clamp(static_cast<double>(c.a), 0.0, 1.0);
        const double drawn = luminance(c.r * a + gr * (1 - a), c.g * a + gg * (1 - a), c.b * a + gb * (1 - a));
        lowest = std::min(lowest, contrast(drawn, under));
    }
    return lowest;
}

// Where the painter puts the label's glyphs: its lines as the same font and breaker lay them out in
// its rect, by its alignment, through its world matrix, with a margin for the glyphs' overhang.
Rect inkOf(eng::TextRenderer& font, const eng::Text& t) {
    const eng::Vec2 rect = t.transform().size();
    const auto lines = font.layout(t.runs(), t.fontSize, rect.x);
    const int col = std::clamp(t.alignment, 0, 8) % 3, row = std::clamp(t.alignment, 0, 8) / 3;
    const float lineH = static_cast<float>(font.lineSkip(t.fontSize));
    const float blockH = lineH * static_cast<float>(lines.size());
    const float top = row == 0 ? rect.y / 2 : row == 1 ? blockH / 2 : -rect.y / 2 + blockH;
    float left = 1e9f, right = -1e9f;
    for (const auto& line : lines) {
        const float x = col == 0 ? -rect.x / 2 : col == 1 ? -line.width / 2 : rect.x / 2 - line.width;
        left = std::min(left, x), right = std::max(right, x + line.width);
    }
    // A glyph strip may be taller than the line advance: half the font size more below.
    const float margin = 4, below = 4 + 0.5f * static_cast<float>(t.fontSize);
    const eng::Affine2 m = t.transform().worldMatrix();
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (float x : {left - margin, right + margin})
        for (float y : {top - blockH - below, top + margin}) {
            const eng::Vec2 p = m.apply({x, y});
            r = {std::min(r.left, p.x), std::min(r.bottom, p.y), std::max(r.right, p.x), std::max(r.top, p.y)};
        }
    return r;
}

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '\n' ? ' ' : c;
    return out + "\"";
}

} // namespace

DrawnLabels::DrawnLabels() : font_(std::make_unique<eng::TextRenderer>(nullptr, std::filesystem::path{})) {}
DrawnLabels::~DrawnLabels() = default;

// The game may have been quit and started again since the last check: draw the engine that runs now.
bool DrawnLabels::ready() {
    eng::Engine& now = eng::Engine::current();
    if (&now != engine_ || !presenter_) {
        presenter_.reset();
        engine_ = &now;
        eng::PresenterOptions o;
        o.width = static_cast<int>(eng::Canvas::kWidth);
        o.height = static_cast<int>(eng::Canvas::kHeight);
        presenter_ = eng::Presenter::openOffscreen(now, o);
    }
    return presenter_ && !presenter_->fontPath().empty() && font_->available();
}

void DrawnLabels::check(const std::string& where, std::vector<std::string>& found,
                        const std::vector<const eng::GameObject*>& scopes) {
    if (!ready()) {
        found.push_back(where + ": no offscreen renderer with a font to draw the labels");
        return;
    }
    std::vector<Label> labels;
    for (const auto& root : engine_->world().roots()) collect(*root, scopes, labels);
    auto name = [&](const Label& l) { return "label " + pathOf(*l.node) + " " + quote(l.shown); };
    std::vector<std::pair<std::string, std::string>> faults; // what and where, then the whole line
    auto fault = [&](const std::string& key, const std::string& line) { faults.emplace_back(key, line); };

    for (Label& l : labels) l.text->setAlpha(0);
    const eng::Snapshot base = presenter_->capture();
    if (base.empty()) {
        found.push_back(where + ": the screen could not be drawn");
        return;
    }

    // Each label alone over the screen without labels, in a probe colour: what it changes are the pixels a player sees of its glyphs (what a
    // part drawn above it hides is left out). Labels whose glyphs cannot meet are drawn together,
    // so a screen takes a few drawings, not one per label.
    std::vector<std::vector<int>> glyphs(labels.size());
    std::vector<int> cores(labels.size(), 0);
    std::vector<Pixel> probes(labels.size());
    std::vector<std::vector<size_t>> batches;
    for (size_t i = 0; i < labels.size(); ++i) {
        Label& l = labels[i];
        if (l.shown.empty()) continue;
        l.ink = inkOf(*font_, *l.text);
        if (!hasArea(clip(l.ink, kScreen))) continue;
        auto fits = [&](const std::vector<size_t>& b) {
            return std::none_of(b.begin(), b.end(), [&](size_t j) { return labels[j].ink.overlaps(l.ink); });
        };
        auto batch = std::find_if(batches.begin(), batches.end(), fits);
        if (batch != batches.end()) batch->push_back(i);
        else batches.push_back({i});
    }
    for (const auto& batch : batches) {
        for (size_t i : batch) {
            Label& l = labels[i];
            probes[i] = probeFor(base, l.ink);
            l.text->text = l.shown;
            l.text->richText = false;
            l.text->color = {probes[i].r / 255.f, probes[i].g / 255.f, probes[i].b / 255.f, 1};
        }
        const eng::Snapshot alone = presenter_->capture();
        for (size_t i : batch) {
            Label& l = labels[i];
            l.text->color.a = 0;
            l.text->text = l.source;
            l.text->richText = l.rich;
            if (alone.empty()) continue;
            const Box box = pixelsOf(clip(l.ink, kScreen), base);
            auto at = [&](int x, int y) {
                return static_cast<size_t>(y) * static_cast<size_t>(base.width) + static_cast<size_t>(x);
            };
            int most = 0;
            for (int y = box.y0; y < box.y1; ++y)
                for (int x = box.x0; x < box.x1; ++x)
                    most = std::max(most, diff(alone.pixels[at(x, y)], base.pixels[at(x, y)]));
            const int step = std::max(kGlyphFloor, static_cast<int>(kGlyphShare * most));
            for (int y = box.y0; y < box.y1; ++y)
                for (int x = box.x0; x < box.x1; ++x) {
                    const size_t p = at(x, y);
                    if (diff(alone.pixels[p], base.pixels[p]) < step) continue;
                    glyphs[i].push_back(static_cast<int>(p));
                    if (diff(alone.pixels[p], probes[i]) <= kCoreStep) ++cores[i];
                }
        }
    }
    for (Label& l : labels) l.text->color = l.colour;

    for (size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        if (!l.judged) continue;
        if (l.shown.empty()) {
            if (int row = missingRow(*l.node); row > 0)
                fault(name(l) + " empty",
                      name(l) + " is empty: text row " + std::to_string(row) + " is missing in this language");
            continue;
        }
        const std::vector<int>& g = glyphs[i];
        if (g.empty()) continue; // nothing of it shows: hidden under another part or outside its mask
        const Pixel ground = median(base, g);
        const std::vector<int> around = widened(g, base.width, base.height);
        int stray = 0;
        Rect off{1e9f, 1e9f, -1e9f, -1e9f};
        for (int p : around) {
            if (diff(base.pixels[static_cast<size_t>(p)], ground) <= kPlainTolerance) continue;
            ++stray;
            const float x = static_cast<float>(p % base.width) - eng::Canvas::kWidth / 2;
            const float y = eng::Canvas::kHeight / 2 - static_cast<float>(p / base.width);
            off = {std::min(off.left, x), std::min(off.bottom, y), std::max(off.right, x), std::max(off.top, y)};
        }
        if (stray > std::max(kStrayPixels, static_cast<int>(kStrayShare * static_cast<double>(around.size())))) {
            std::ostringstream s;
            s << name(l) << " runs off the plain ground under it: " << stray << " of the " << around.size()
              << " pixels of its glyphs and their margin lie on other colours than " << rgb(ground) << ", within "
              << describe(off);
            fault(name(l) + " plain", s.str());
        }
        if (cores[i] > 0) {
            const double c = lowestContrast(l, ground);
            if (c < kMinContrast) {
                std::ostringstream s;
                s.precision(2);
                s << std::fixed << name(l) << " has a contrast of " << c << ":1 with " << rgb(ground)
                  << " under it (3:1 needed)";
                fault(name(l) + " contrast", s.str());
            }
        }
    }

    // Glyphs of two labels on the same pixels.
    std::vector<int> owner(base.pixels.size(), -1);
    std::map<std::pair<size_t, size_t>, int> shared;
    for (size_t i = 0; i < labels.size(); ++i)
        for (int p : glyphs[i]) {
            int& o = owner[static_cast<size_t>(p)];
            if (o >= 0) ++shared[{static_cast<size_t>(o), i}];
            o = static_cast<int>(i);
        }
    for (const auto& [pair, count] : shared) {
        const Label& a = labels[pair.first];
        const Label& b = labels[pair.second];
        if (!a.judged && !b.judged) continue;
        const std::string both = name(a) + " and label " + pathOf(*b.node) + " " + quote(b.shown);
        fault(both, both + " print over each other (" + std::to_string(count) + " shared glyph pixels)");
    }
    // For a look at what was judged: LAYOUT_SHOTS=<folder> saves each screen with a new fault.
    if (const char* dir = std::getenv("LAYOUT_SHOTS"); dir && *dir && !faults.empty()) {
        std::string file;
        for (char c : where) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        presenter_->saveScreenshot(std::filesystem::path(dir) / (file + ".png"));
    }
    // The same fault seen again in a later state is not repeated.
    for (const auto& [key, line] : faults)
        if (seen_.insert(key).second) found.push_back(line + "  [" + where + "]");
}

} // namespace layout
#endif
