#pragma once
#include "engine/object/world.h"
#include "engine/render/image_cache.h"
#include "engine/render/painter.h"

namespace eng {

class Image;
class Text;
class SpriteRenderer;

// Draws what a player sees of the world: the room layer (sprite renderers outside any canvas, by
// sorting order, then tree order), then every canvas by sort order, each in tree order (earlier
// siblings first, children over their parents). The children of a RectMask2D show only inside its rect.
class WorldDrawer {
public:
    WorldDrawer(Painter& painter, ImageCache& images) : p_(painter), images_(images) {}

    void draw(const World& world);

private:
    void drawTree(const GameObject& o);
    void drawImage(const Image& img);
    void drawText(const Text& text);
    void drawSprite(const SpriteRenderer& sr);
    // A picture, or when it is missing a flat box of the colour labelled with the node's name.
    void picture(const std::string& sprite, const GameObject& o, Vec2 size, Color color);

    Painter& p_;
    ImageCache& images_;
};

} // namespace eng
