/*
 * Walks the object tree and issues paint calls in back-to-front order. A first pass gathers sprite
 * renderers and outermost canvases into two lists, which are sorted and drawn one after the other,
 * so canvases cover sprites. Canvas subtrees are then walked recursively, drawing images and
 * texts. Images and sprites both end in picture(), which chooses between a texture, a flat box and
 * a labelled box.
 */
#include "engine/render/world_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

constexpr int kLabelSize = 14;
constexpr Color kOutline{1.f, 0.85f, 0.2f, 1.f};

struct Layers {
    std::vector<const SpriteRenderer*> sprites;
    std::vector<const Canvas*> canvases;
};

// Canvases not inside another canvas, and the sprite renderers outside every canvas.
void collect(const GameObject& o, Layers& out) {
    if (!o.activeInHierarchy()) return;
    // An enabled canvas ends the descent, so canvases nested in it are drawn as part of its tree
    // and their own sortOrder is not consulted. A disabled one is passed through like a plain
    // node.
    if (auto* c = o.getComponent<Canvas>(); c && c->enabled()) {
        out.canvases.push_back(c);
        return;
    }
    for (auto* sr : o.getComponents<SpriteRenderer>())
        if (sr->enabled()) out.sprites.push_back(sr);
    for (int i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}

Color labelColour(Color box) {
    // Weighted brightness picks black or white for contrast: pure red gives 0.299 and a white
    // label, yellow gives 0.886 and a black one. Alpha stays at least 0.6 so labels on faint boxes
    // remain readable.
    const float luminance = 0.299f * box.r + 0.587f * box.g + 0.114f * box.b;
    const float v = luminance > 0.5f ? 0.f : 1.f;
    return {v, v, v, std::max(box.a, 0.6f)};
}

} // namespace

void WorldDrawer::draw(const World& world) {
    Layers layers;
    for (const auto& root : world.roots()) collect(*root, layers);
    // The sort must be stable to keep tree order among equals: A(1), B(0), C(1) draws as B, A, C.
    std::stable_sort(layers.sprites.begin(), layers.sprites.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    std::stable_sort(layers.canvases.begin(), layers.canvases.end(),
                     [](auto* a, auto* b) { return a->sortOrder < b->sortOrder; });
    for (auto* sr : layers.sprites) drawSprite(*sr);
    for (auto* c : layers.canvases) drawTree(c->gameObject());
}

void WorldDrawer::drawTree(const GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get())) drawImage(*img);
        else if (auto* txt = dynamic_cast<const Text*>(c.get())) drawText(*txt);
    }
    const auto* mask = o.getComponent<RectMask2D>();
    const bool clip = mask && mask->enabled();
    // Pushed after the node's own components are drawn, so the mask limits only the children; the
    // pop must match it before returning to the siblings.
    if (clip) p_.pushClip(o.transform().worldMatrix(), o.transform().size());
    for (int i = 0; i < o.childCount(); ++i) drawTree(*o.child(i));
    if (clip) p_.popClip();
}

void WorldDrawer::drawImage(const Image& img) {
    const Transform& t = img.transform();
    picture(img.sprite, img.gameObject(), t.size(), img.color);
    if (img.outline) p_.outline(t.worldMatrix(), t.size(), kOutline, 3);
}

void WorldDrawer::drawText(const Text& text) {
    // A run in the text's own colour already carries its alpha; multiplying it again would turn
    // 0.5 into 0.25.
    auto runs = text.runs();
    // Tagged parts keep their own colour but fade with the text.
    for (auto& r : runs)
        if (!(r.color == text.color)) r.color.a *= text.color.a;
    const Transform& t = text.transform();
    p_.text(runs, text.fontSize, text.alignment, t.worldMatrix(), t.size());
}

void WorldDrawer::drawSprite(const SpriteRenderer& sr) {
    const Sprite& info = sr.spriteInfo();
    // The size comes from the sprite's own dimensions, not from the transform as for images;
    // scaling comes from the world matrix.
    const Vec2 size{static_cast<float>(info.width), static_cast<float>(info.height)};
    picture(sr.sprite, sr.gameObject(), size, sr.color);
    if (sr.outline) p_.outline(sr.transform().worldMatrix(), size, kOutline, 3);
}

void WorldDrawer::picture(const std::string& sprite, const GameObject& o, Vec2 size, Color color) {
    const Affine2 m = o.transform().worldMatrix();
    // Off the screen a flat box or a picture shows nothing; only the label of a missing picture
    // may reach in from outside its box.
    if (!p_.visible(m, {0, 0}, size) && (sprite.empty() || color.a <= 0 || images_.holds(sprite))) return;
    if (SDL_Texture* tex = sprite.empty() ? nullptr : images_.get(sprite)) {
        p_.texture(tex, m, {0, 0}, size, color);
        return;
    }
    p_.fillQuad(m, {0, 0}, size, color);
    if (sprite.empty() || color.a <= 0) return;
    // The label keeps its small size however the box is scaled.
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    const float degrees = std::atan2(m.b, m.a) * 57.29578f;
    p_.text({{o.name(), labelColour(color)}}, kLabelSize, 4, Affine2::trs({m.tx, m.ty}, degrees, {1, 1}),
            {size.x * sx, size.y * sy});
}

} // namespace eng
