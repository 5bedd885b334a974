/*
 * Turns placements stored relative to a parent into world values and back by walking the owner's
 * chain of parents; nothing is cached, so a change to an ancestor shows at once. Position in the
 * plane goes through full matrices, whereas z, rotation and scale are simply summed or multiplied
 * along the chain. Hierarchy calls are passed on to the owner.
 */
#include "engine/object/transform.h"

#include <cmath>

#include "engine/object/game_object.h"

namespace eng {

Affine2 Transform::worldMatrix() const {
    Affine2 m = localMatrix();
    // Each ancestor multiplies from the left, so a point passes through the node's own matrix
    // first and the root's last.
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    float z = pos_.z;
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) z += p->transform().pos_.z;
    const Affine2 m = worldMatrix();
    return {m.tx, m.ty, z};
}

void Transform::setPosition(Vec3 world) {
    const GameObject* p = owner_->parent();
    if (!p) {
        pos_ = world;
        return;
    }
    const Vec3 parentPos = p->transform().position();
    Affine2 inv;
    // A parent scaled to zero has no inverse; the old position, z included, then stays.
    if (!p->transform().worldMatrix().invert(inv)) return;
    const Vec2 local = inv.apply(world.xy());
    pos_ = {local.x, local.y, world.z - parentPos.z};
}

float Transform::rotationZ() const {
    float r = rotZ_;
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) r += p->transform().rotZ_;
    return r;
}

void Transform::setRotationZ(float degrees) {
    const GameObject* p = owner_->parent();
    // Under a parent turned by 30, asking for 90 stores 60.
    rotZ_ = p ? degrees - p->transform().rotationZ() : degrees;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = scale_;
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) {
        const Vec3 ps = p->transform().scale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Vec2 Transform::toLocal(Vec2 world) const {
    Affine2 inv;
    // Far enough away that contains is false for a collapsed node of any ordinary size.
    if (!worldMatrix().invert(inv)) return {1e30f, 1e30f};
    return inv.apply(world);
}

bool Transform::contains(Vec2 world) const {
    const Vec2 l = toLocal(world);
    // Half extents with edges included: a width of 100 accepts local x from -50 to 50. Scale acts
    // through toLocal.
    return std::fabs(l.x) <= size_.x * 0.5f && std::fabs(l.y) <= size_.y * 0.5f;
}

Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform() : nullptr; }
int Transform::childCount() const { return owner_->childCount(); }
Transform* Transform::child(int index) const {
    GameObject* c = owner_->child(index);
    return c ? &c->transform() : nullptr;
}
Transform* Transform::find(std::string_view path) const {
    GameObject* c = owner_->find(path);
    return c ? &c->transform() : nullptr;
}
void Transform::setParent(Transform* p, bool stays) { owner_->setParent(p ? &p->gameObject() : nullptr, stays); }
int Transform::siblingIndex() const { return owner_->siblingIndex(); }
void Transform::setSiblingIndex(int index) { owner_->setSiblingIndex(index); }
void Transform::setAsLastSibling() { owner_->setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { owner_->setSiblingIndex(0); }

} // namespace eng
