#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace eng {

// A picture on a canvas.
class Image : public Graphic {
public:
    std::string sprite;   // resource path; empty draws a flat box of the colour
    bool outline = false; // the selection outline; off is the picture's default look

    static void reflect(Reflect<Image>& r) {
        r.base<Graphic>();
        r.field("sprite", &Image::sprite);
        r.field("outline", &Image::outline);
    }

    void setSprite(std::string path) { sprite = std::move(path); }
    const Sprite& spriteInfo() const { return Sprites::get(sprite); }
    int spritePixelWidth() const { return spriteInfo().width; }
    int spritePixelHeight() const { return spriteInfo().height; }
    // Sizes the rect to the picture's pixels.
    void setNativeSize() {
        const Sprite& s = spriteInfo();
        transform().setSize({static_cast<float>(s.width), static_cast<float>(s.height)});
    }
    void setOutline(bool on) { outline = on; }
};

// A sprite drawn in the room layer rather than on a canvas.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    bool outline = false;

    static void reflect(Reflect<SpriteRenderer>& r) {
        r.field("sprite", &SpriteRenderer::sprite);
        r.field("color", &SpriteRenderer::color);
        r.field("sortingOrder", &SpriteRenderer::sortingOrder);
        r.field("outline", &SpriteRenderer::outline);
    }
    const Sprite& spriteInfo() const { return Sprites::get(sprite); }
    Color getColor() const { return color; }
    void setColor(Color c) { color = c; }
};

} // namespace eng
