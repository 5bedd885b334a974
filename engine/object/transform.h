#pragma once
#include <string_view>

#include "engine/object/math.h"

namespace eng {

class GameObject;

// Placement of an object relative to its parent: position, rotation about z (degrees), scale, and a
// rect size for UI and hit tests (centred on the position).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return pos_; }
    void setLocalPosition(Vec3 p) { pos_ = p; }
    void setLocalX(float x) { pos_.x = x; }
    float localRotationZ() const { return rotZ_; }
    void setLocalRotationZ(float degrees) { rotZ_ = degrees; }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotationZ() const;
    void setRotationZ(float degrees);
    Vec3 lossyScale() const;

    Affine2 localMatrix() const { return Affine2::trs(pos_.xy(), rotZ_, scale_.xy()); }
    Affine2 worldMatrix() const;
    Vec2 toWorld(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 toLocal(Vec2 world) const;
    // True when the world point falls inside this node's rect.
    bool contains(Vec2 world) const;

    // Hierarchy shortcuts onto the owner.
    Transform* parent() const;
    int childCount() const;
    Transform* child(int index) const;
    Transform* find(std::string_view path) const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();

private:
    GameObject* owner_;
    Vec3 pos_{};
    float rotZ_ = 0;
    Vec3 scale_{1, 1, 1};
    Vec2 size_{100, 100};
};

} // namespace eng
