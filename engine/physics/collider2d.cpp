/*
 * Tests convex four-cornered shapes against points and each other, and keeps Physics2D's list in
 * step with which colliders are enabled. Both tests ask the derived class for its world corners on
 * each call, so no shape is stored here. Disabling also ends the collider's open contacts, because
 * Physics2D::remove does that as part of dropping it.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <limits>

#include "engine/physics/physics2d.h"

namespace eng {
namespace {

using Quad = std::array<Vec2, 4>;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Separating-axis test of two convex quads (parallelograms under any affine placement).
bool separatedAlongEdgesOf(const Quad& a, const Quad& b) {
    // Only the edge normals of a are tried, so overlaps() runs this both ways round. The axis
    // needs no normalising: both quads are projected on the same one, so its length cannot change
    // the comparison.
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 e = a[(i + 1) % 4] - a[i];
        const Vec2 axis{-e.y, e.x};
        float minA = std::numeric_limits<float>::max(), maxA = -minA, minB = minA, maxB = -minA;
        for (const Vec2& p : a) {
            const float d = axis.x * p.x + axis.y * p.y;
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        for (const Vec2& p : b) {
            const float d = axis.x * p.x + axis.y * p.y;
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        // Touching counts as overlapping: ranges 0..2 and 2..5 are not separated, 0..2 and 3..5
        // are.
        if (maxA < minB || maxB < minA) return true;
    }
    return false;
}

} // namespace

bool Collider2D::overlapPoint(Vec2 p) const {
    const Quad q = worldCorners();
    // Inside when on the same side of every edge (either winding; a mirrored parent flips it).
    bool pos = false, neg = false;
    for (size_t i = 0; i < 4; ++i) {
        // A point exactly on an edge gives 0 and sets neither flag, so the border belongs to the
        // shape.
        const float c = cross(q[(i + 1) % 4] - q[i], p - q[i]);
        if (c > 0) pos = true;
        if (c < 0) neg = true;
    }
    return !(pos && neg);
}

bool Collider2D::overlaps(const Collider2D& other) const {
    const Quad a = worldCorners(), b = other.worldCorners();
    return !separatedAlongEdgesOf(a, b) && !separatedAlongEdgesOf(b, a);
}

void Collider2D::onEnable() {
    if (Engine* e = Engine::tryCurrent()) e->ext<Physics2D>().add(*this);
}

void Collider2D::onDisable() {
    if (Engine* e = Engine::tryCurrent())
        if (Physics2D* p = e->tryExt<Physics2D>()) p->remove(*this);
}

Vec2 BoxCollider2D::effectiveSize() const {
    // Both parts must be zero for the fallback; a size of {0, 5} is used as it stands.
    if (size.x == 0 && size.y == 0) return transform().size();
    return size;
}

std::array<Vec2, 4> BoxCollider2D::worldCorners() const {
    const Affine2 m = transform().worldMatrix();
    const Vec2 h = effectiveSize() * 0.5f;
    return {m.apply({offset.x - h.x, offset.y - h.y}), m.apply({offset.x + h.x, offset.y - h.y}),
            m.apply({offset.x + h.x, offset.y + h.y}), m.apply({offset.x - h.x, offset.y + h.y})};
}

} // namespace eng
