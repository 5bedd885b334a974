#pragma once
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/time/engine.h"

namespace eng {

// The 2D colliders of one engine: trigger contacts checked every fixed step, and point queries.
// Any overlapping pair where at least one collider is a trigger reports enter, stay (on each later
// step) and exit to the components of both objects.
class Physics2D : public EngineExtension {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D() override;

    // The topmost active collider containing the world point: higher sprite sorting order first,
    // then later in tree order.
    Collider2D* pick(Vec2 world) const;
    std::vector<Collider2D*> overlapPointAll(Vec2 world) const;

    // One contact check; the fixed step runs this.
    void step();
    int contactCount() const { return static_cast<int>(contacts_.size()); }

private:
    friend class Collider2D;
    struct Contact {
        Ref<Collider2D> a, b;
        bool touched = false;
    };

    void add(Collider2D& c);
    void remove(Collider2D& c);
    void endContactsOf(const Collider2D& c);
    // To the active components of self's object; with evenDisabled, to all of them (an object being
    // switched off still hears that its contacts ended).
    static void notify(Collider2D& self, Collider2D& other, void (Component::*hook)(Collider2D&), bool evenDisabled = false);

    Engine& engine_;
    int system_ = 0;
    std::vector<Ref<Collider2D>> colliders_;
    std::vector<Contact> contacts_;
};

// Draws-above order of two objects in the tree: true when a comes later (children after parents).
bool laterInTree(const GameObject& a, const GameObject& b);

} // namespace eng
