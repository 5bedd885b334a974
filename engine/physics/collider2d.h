#pragma once
#include <array>

#include "engine/object/game_object.h"

namespace eng {

// Base of the 2D colliders: a shape in the object's local space that takes pointer hits and, as a
// trigger, reports overlaps.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};

    static void reflect(Reflect<Collider2D>& r) {
        r.field("isTrigger", &Collider2D::isTrigger);
        r.field("offset", &Collider2D::offset);
    }

    // The shape's corners in world space, counter-clockwise.
    virtual std::array<Vec2, 4> worldCorners() const = 0;
    bool overlapPoint(Vec2 world) const;
    bool overlaps(const Collider2D& other) const;

    void onEnable() override;
    void onDisable() override;
};

// A box of a size centred on the offset; a zero size takes the object's rect size.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{};

    static void reflect(Reflect<BoxCollider2D>& r) {
        r.base<Collider2D>();
        r.field("size", &BoxCollider2D::size);
    }

    Vec2 effectiveSize() const;
    std::array<Vec2, 4> worldCorners() const override;
};

// Pointer events over a collider, for components on the collider's object. UI over the point
// blocks them. Up goes to the collider that got the down; upAsButton only when released over it.
class MouseHandler {
public:
    virtual ~MouseHandler() = default;
    virtual void onMouseDown() {}
    virtual void onMouseUp() {}
    virtual void onMouseUpAsButton() {}
    // Every frame while the pointer stays down after a down on the collider.
    virtual void onMouseDrag() {}
    virtual void onMouseEnter() {}
    virtual void onMouseExit() {}
};

} // namespace eng
