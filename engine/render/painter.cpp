#include "engine/render/painter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string_view>

#include "engine/ui/canvas.h"

namespace eng {
namespace {

constexpr float kRadToDeg = 57.29577951308232f;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Scale, rotation and mirroring of a world matrix (shear is ignored).
struct Decomposed {
    float sx, sy, degrees;
    bool mirrored;
};
Decomposed decompose(const Affine2& m) {
    // A negative determinant means one axis is flipped. For a = -1, d = 1 the y axis gives 0
    // degrees plus a flip; the x axis would have given 180 degrees and turned the picture upside
    // down.
    const bool mirrored = m.a * m.d - m.b * m.c < 0;
    // Mirrored: SDL flips x before rotating, so the angle comes from the y axis.
    const float radians = mirrored ? std::atan2(-m.c, m.d) : std::atan2(m.b, m.a);
    return {std::hypot(m.a, m.b), std::hypot(m.c, m.d), radians * kRadToDeg, mirrored};
}

// Which texels of one axis of a picture to draw, and where: texels [first, last) at pos, len.
struct Span {
    int first = 0, last = 0;
    float pos = 0, len = 0;
};

int aligned(long long v, long long period, bool up) {
    const long long q = up ? (v + period - 1) / period : v / period;
    return static_cast<int>(q * period);
}

// The software renderer truncates the target to whole pixels and, when it is not wholly on the
// surface, stretches the whole picture into a scratch surface before clipping it. Stretching
// steps through the texels in 16.16 fixed point, so a part whose first pixel falls on a whole
// texel step, with the same step, gives the same pixels as the whole, and keeping the part across
// the surface edges that the whole crossed keeps it on the scratch-surface path. False: draw it whole.
bool softwareSpan(float pos, float len, int texels, int lo, int hi, int surface, Span& out) {
    const int p = static_cast<int>(pos), l = static_cast<int>(len);
    if (l <= 0 || texels <= 0 || texels >= 32768 || l >= (1 << 24)) return false;
    const bool crossesLow = p<0, crossesHigh = p + l> surface;
    if (!crossesLow && !crossesHigh) return false;
    const long long inc = (static_cast<long long>(texels) << 16) / l;
    const long long rem = (static_cast<long long>(texels) << 16) % l;
    if (inc <= 0) return false;
    const long long period = 65536 / std::gcd(inc, 65536LL);
    // Visible pixels, with room for filtering at the ends, as offsets into the stretch.
    const int margin = 2 + 2 * (l / texels + 1);
    const int v0 = std::max(p, lo) - p - margin, v1 = std::min(p + l, hi) - p + margin;
    int j0 = aligned(std::max(v0, 0), period, false);
    int j1 = std::min(l, aligned(std::min(v1, l), period, true));
    // Still across every surface edge the whole crossed: that end of the part stays outside.
    if (crossesLow && j0 >= -p) j0 = aligned(-p - 1, period, false);
    if (crossesHigh && j1 <= surface - p) j1 = std::min(l, aligned(surface - p + 1LL, period, true));
    // A part ending at the last texel steps alike only while the rounding left over stays below its width.
    if (j1 == l && rem >= l - j0) return false;
    if (j0 <= 0 && j1 >= l) return false;
    if (j1 <= j0) return false;
    out.first = static_cast<int>(j0 * inc >> 16);
    out.last = j1 == l ? texels : static_cast<int>(j1 * inc >> 16);
    out.pos = static_cast<float>(p + j0);
    out.len = static_cast<float>(j1 - j0);
    return true;
}

} // namespace

Painter::Painter(SDL_Renderer* renderer, TextRenderer& text) : renderer_(renderer), text_(text) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) == "software";
}

void Painter::begin(Vec2 outputPixels, Color background) {
    output_ = outputPixels;
    scale_ = Canvas::scaleFactor(outputPixels);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Vec2 tl = toScreen({-Canvas::kWidth / 2, Canvas::kHeight / 2});
    const Vec2 br = toScreen({Canvas::kWidth / 2, -Canvas::kHeight / 2});
    SDL_Rect area{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)), 0, 0};
    area.w = static_cast<int>(std::lround(br.x)) - area.x;
    area.h = static_cast<int>(std::lround(br.y)) - area.y;
    const SDL_Color bg = sdlColor(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &area);
    SDL_RenderSetClipRect(renderer_, &area);
    area_ = area;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::end() {
    clips_.clear();
    area_ = {0, 0, static_cast<int>(output_.x), static_cast<int>(output_.y)};
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::pushClip(const Affine2& world, Vec2 size) {
    SDL_Rect current{};
    SDL_RenderGetClipRect(renderer_, &current);
    clips_.push_back(current);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}}) {
        const Vec2 p = toScreen(world.apply({corner.x * size.x, corner.y * size.y}));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    SDL_Rect box{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    box.w = std::max(0, static_cast<int>(std::lround(x1)) - box.x);
    box.h = std::max(0, static_cast<int>(std::lround(y1)) - box.y);
    SDL_Rect area = box;
    if (!SDL_RectEmpty(&current) && !SDL_IntersectRect(&current, &box, &area)) area = {box.x, box.y, 0, 0};
    // An empty clip rect means no clipping to SDL, so a box outside the area clips to one far away.
    if (SDL_RectEmpty(&area)) area = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &area);
    area_ = area;
}

void Painter::popClip() {
    if (clips_.empty()) return;
    const SDL_Rect back = clips_.back();
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&back) ? nullptr : &back);
    area_ = SDL_RectEmpty(&back) ? SDL_Rect{0, 0, static_cast<int>(output_.x), static_cast<int>(output_.y)} : back;
}

Vec2 Painter::toScreen(Vec2 canvas) const { return Canvas::canvasToScreen(canvas, output_); }

void Painter::fillQuad(const Affine2& world, Vec2 centre, Vec2 size, Color color) {
    if (color.a <= 0) return;
    const SDL_Color c = sdlColor(color);
    const Decomposed d = decompose(world);
    // remainder() gives the distance to the nearest quarter turn, so 0, 90, 180 and -90 degrees
    // all take the plain rectangle path despite small float errors.
    if (std::fabs(std::remainder(d.degrees, 90.f)) < 1e-3f) {
        // Axis-aligned: the bounds of the corners.
        const Vec2 a = toScreen(world.apply({centre.x - size.x / 2, centre.y - size.y / 2}));
        const Vec2 b = toScreen(world.apply({centre.x + size.x / 2, centre.y + size.y / 2}));
        // Two opposite corners are enough here, but a quarter turn, a mirror or the upward y axis
        // can swap their order, hence the min and fabs.
        const SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    const std::array<Vec2, 4> corners{Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}};
    std::array<SDL_Vertex, 4> v{};
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 s = toScreen(world.apply({centre.x + corners[i].x * size.x / 2, centre.y + corners[i].y * size.y / 2}));
        v[i].position = {s.x, s.y};
        v[i].color = c;
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const std::array<int, 6> idx{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v.data(), 4, idx.data(), 6);
}

void Painter::outline(const Affine2& world, Vec2 size, Color color, float thickness) {
    // Thickness is in output pixels for an unscaled object: 2 at a scale of 2 becomes 1 canvas
    // unit. The object's own scale still multiplies it.
    const float t = thickness / std::max(scale_, 1e-3f);
    const float hx = size.x / 2, hy = size.y / 2;
    fillQuad(world, {0, hy - t / 2}, {size.x, t}, color);
    fillQuad(world, {0, -hy + t / 2}, {size.x, t}, color);
    // The side bars stop short of the top and bottom ones, so a translucent colour is not blended
    // twice at the corners. With height 50 and t = 1 they are 48 tall.
    fillQuad(world, {-hx + t / 2, 0}, {t, size.y - 2 * t}, color);
    fillQuad(world, {hx - t / 2, 0}, {t, size.y - 2 * t}, color);
}

bool Painter::visible(const Affine2& world, Vec2 centre, Vec2 size) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}}) {
        const Vec2 p = toScreen(world.apply({centre.x + corner.x * size.x, centre.y + corner.y * size.y}));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return x1 + 1 > static_cast<float>(area_.x) && x0 - 1 < static_cast<float>(area_.x + area_.w) &&
        y1 + 1 > static_cast<float>(area_.y) && y0 - 1 < static_cast<float>(area_.y + area_.h);
}

void Painter::texture(SDL_Texture* tex, const Affine2& world, Vec2 centre, Vec2 size, Color tint) {
    if (!tex || tint.a <= 0) return;
    const Decomposed d = decompose(world);
    const Vec2 c = toScreen(world.apply(centre));
    const float w = size.x * d.sx * scale_, h = size.y * d.sy * scale_;
    if (w < 0.5f || h < 0.5f) return;
    const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    const double angle = -d.degrees;
    // The screen box of the turned picture, a pixel wider for the renderer's rounding.
    const float rad = static_cast<float>(angle) / kRadToDeg;
    const float hx = (std::fabs(w * std::cos(rad)) + std::fabs(h * std::sin(rad))) / 2 + 1;
    const float hy = (std::fabs(w * std::sin(rad)) + std::fabs(h * std::cos(rad))) / 2 + 1;
    if (c.x + hx <= static_cast<float>(area_.x) || c.x - hx >= static_cast<float>(area_.x + area_.w) ||
        c.y + hy <= static_cast<float>(area_.y) || c.y - hy >= static_cast<float>(area_.y + area_.h))
        return;
    const SDL_Color col = sdlColor(tint);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    const SDL_RendererFlip flip = d.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    int tw = 0, th = 0;
    // Only the software renderer stretches the whole picture whatever shows of it, and only an
    // unturned, unmirrored picture is cut there. The others rasterise just the covered pixels
    // themselves, and a cut quad would sample texel boundaries with other roundings.
    if (!software_ || angle != 0 || d.mirrored || SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) {
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, flip);
        return;
    }
    Span sx{0, tw, dst.x, dst.w}, sy{0, th, dst.y, dst.h};
    const bool cutX = softwareSpan(dst.x, dst.w, tw, area_.x, area_.x + area_.w, static_cast<int>(output_.x), sx);
    const bool cutY = softwareSpan(dst.y, dst.h, th, area_.y, area_.y + area_.h, static_cast<int>(output_.y), sy);
    if (!cutX && !cutY) {
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, flip);
        return;
    }
    const SDL_Rect src{sx.first, sy.first, sx.last - sx.first, sy.last - sy.first};
    const SDL_FRect part{sx.pos, sy.pos, sx.len, sy.len};
    SDL_RenderCopyExF(renderer_, tex, &src, &part, angle, nullptr, flip);
}

void Painter::text(const std::vector<Text::Run>& runs, int fontSize, int alignment, const Affine2& world, Vec2 rect,
                   bool wrap) {
    if (!text_.available() || fontSize <= 0 || scale_ <= 0) return;
    // Text is laid out and rendered at its size in output pixels, then divided by scale_ to get
    // canvas units, which texture() multiplies back. Font size 20 at scale 1.5 is rendered at 30
    // px, and a piece 60 px wide measures 40 units.
    const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale_)));
    const auto lines = text_.layout(runs, px, wrap ? rect.x * scale_ : 0);
    if (lines.empty()) return;
    alignment = std::clamp(alignment, 0, 8);
    // Alignment 5 gives column 2, row 1: right, middle.
    const int col = alignment % 3, row = alignment / 3;
    const float lineH = static_cast<float>(text_.lineSkip(px)) / scale_;
    const float blockH = lineH * static_cast<float>(lines.size());
    // The top of the first line, with y up. For a rect 100 high and a block of 40 it is 50, 20 or
    // -10 for the upper, middle and lower rows. A block taller than the rect runs over its edge,
    // as nothing is clipped here.
    const float top = row == 0 ? rect.y / 2 : row == 1 ? blockH / 2 : -rect.y / 2 + blockH;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float lineW = lines[i].width / scale_;
        const float left = col == 0 ? -rect.x / 2 : col == 1 ? -lineW / 2 : rect.x / 2 - lineW;
        const float lineTop = top - lineH * static_cast<float>(i);
        for (const auto& piece : lines[i].pieces) {
            const auto g = text_.texture(piece.text, px);
            if (!g.texture) continue;
            const Vec2 size{static_cast<float>(g.width) / scale_, static_cast<float>(g.height) / scale_};
            const Vec2 centre{left + piece.x / scale_ + size.x / 2, lineTop - size.y / 2};
            texture(g.texture, world, centre, size, piece.color);
        }
    }
}

void OverlayPainter::fillRect(Color color) { fillRect({0, 0}, {Canvas::kWidth, Canvas::kHeight}, color); }

void OverlayPainter::fillRect(Vec2 centre, Vec2 size, Color color) { p_.fillQuad({}, centre, size, color); }

void OverlayPainter::text(const std::string& s, int fontSize, Color color, Vec2 position) {
    // Alignment 4 is the centre both ways, so the block is placed around the position without
    // using the rect's height, which can therefore be 0.
    p_.text({{s, color}}, fontSize, 4, Affine2::trs(position, 0, {1, 1}), {Canvas::kWidth, 0}, false);
}

} // namespace eng
