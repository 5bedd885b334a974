/*
 * Keeps the enabled colliders of an engine, turns their overlaps into trigger callbacks and
 * answers which collider lies under a point. Colliders enter and leave through add and remove;
 * each fixed step compares the pairs with the remembered contacts and derives enter, stay or exit
 * from the difference. Callbacks can change the collider and contact lists, so they are called
 * from local copies, with handles checked again before use.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>

#include "engine/ui/image.h"

namespace eng {
namespace {

int sortingOrderOf(const GameObject& o) {
    const auto* r = o.getComponent<SpriteRenderer>();
    return r ? r->sortingOrder : 0;
}

void ancestry(const GameObject& o, std::vector<const GameObject*>& out) {
    out.clear();
    for (const GameObject* p = &o; p; p = p->parent()) out.push_back(p);
    std::reverse(out.begin(), out.end());
}

} // namespace

// Compares the two root-first paths at the point where they part. For Root/A/x and Root/B the
// first difference is A against B, so their sibling indices decide and the depth of x plays no
// part.
bool laterInTree(const GameObject& a, const GameObject& b) {
    if (&a == &b) return false;
    std::vector<const GameObject*> pa, pb;
    ancestry(a, pa);
    ancestry(b, pb);
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    if (i == pb.size()) return true;  // a is below b
    if (i == pa.size()) return false; // b is below a
    return pa[i]->siblingIndex() > pb[i]->siblingIndex();
}

Physics2D::Physics2D(Engine& engine) : engine_(engine) {
    system_ = engine_.addSystem(Engine::Phase::FixedStep, [this] { step(); });
}

// The system's callback captures this, so it must not outlive the object.
Physics2D::~Physics2D() { engine_.removeSystem(system_); }

void Physics2D::add(Collider2D& c) {
    for (const auto& r : colliders_)
        if (r.get() == &c) return;
    colliders_.emplace_back(&c);
}

void Physics2D::remove(Collider2D& c) {
    // Handles that already read null are swept out in the same pass.
    std::erase_if(colliders_, [&c](const Ref<Collider2D>& r) { return !r || r.get() == &c; });
    endContactsOf(c);
}

void Physics2D::notify(Collider2D& self, Collider2D& other, void (Component::*hook)(Collider2D&), bool evenDisabled) {
    GameObject* o = &self.gameObject();
    // A hook may destroy this object or the other collider, so both are held as handles and
    // checked before each component; the rest of the calls are dropped once either is gone.
    Ref<GameObject> keep(o);
    Ref<Collider2D> otherRef(&other);
    for (auto& r : o->componentHandles()) {
        if (!keep || !otherRef) return;
        Component* c = r.get();
        if (c && (evenDisabled || c->isActiveAndEnabled())) (c->*hook)(other);
    }
}

void Physics2D::endContactsOf(const Collider2D& c) {
    std::vector<Contact> ended;
    // Contacts leave the list before any hook runs, since a hook that disables another collider
    // comes back into this function and changes contacts_. Contacts with a dead side are removed
    // too, without a callback.
    std::erase_if(contacts_, [&](const Contact& k) {
        if (k.a.get() != &c && k.b.get() != &c && k.a && k.b) return false;
        ended.push_back(k);
        return true;
    });
    for (auto& k : ended) {
        // Only the side being removed is told even when disabled. The handles are tested again for
        // the second call because the first may have destroyed either collider.
        if (k.a && k.b) notify(*k.a, *k.b, &Component::onTriggerExit2D, k.a.get() == &c);
        if (k.a && k.b) notify(*k.b, *k.a, &Component::onTriggerExit2D, k.b.get() == &c);
    }
}

void Physics2D::step() {
    // Dropping null handles first is what lets the loop below dereference each one unchecked.
    std::erase_if(colliders_, [](const Ref<Collider2D>& r) { return !r; });
    std::vector<Collider2D*> live;
    std::vector<std::array<Vec2, 4>> shapes;
    for (const auto& r : colliders_)
        if (r->isActiveAndEnabled()) live.push_back(r.get());
    for (auto& k : contacts_) k.touched = false;

    struct Call {
        Ref<Collider2D> a, b;
        void (Component::*hook)(Collider2D&);
    };
    std::vector<Call> calls;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider2D* a = live[i];
            Collider2D* b = live[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            // Two colliders on one object never form a contact with each other.
            if (&a->gameObject() == &b->gameObject() || !a->overlaps(*b)) continue;
            auto it = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& k) {
                return (k.a.get() == a && k.b.get() == b) || (k.a.get() == b && k.b.get() == a);
            });
            if (it == contacts_.end()) {
                // Added as touched, or the sweep below would end the contact in the step that
                // began it. A pair overlapping in steps 1 to 3 and apart in step 4 gets enter,
                // stay, stay, exit.
                contacts_.push_back({a, b, true});
                calls.push_back({a, b, &Component::onTriggerEnter2D});
            } else {
                it->touched = true;
                calls.push_back({it->a, it->b, &Component::onTriggerStay2D});
            }
        }
    // Whatever the pair loop did not touch has ended, including a pair that still overlaps but no
    // longer has a trigger in it.
    std::erase_if(contacts_, [&](const Contact& k) {
        if (k.touched && k.a && k.b) return false;
        calls.push_back({k.a, k.b, &Component::onTriggerExit2D});
        return true;
    });
    // Callbacks run after the bookkeeping: they may move, disable or destroy anything.
    for (auto& call : calls) {
        if (call.a && call.b) notify(*call.a, *call.b, call.hook);
        if (call.a && call.b) notify(*call.b, *call.a, call.hook);
    }
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 p) const {
    std::vector<Collider2D*> out;
    for (const auto& r : colliders_)
        if (r && r->isActiveAndEnabled() && r->overlapPoint(p)) out.push_back(r.get());
    return out;
}

Collider2D* Physics2D::pick(Vec2 p) const {
    Collider2D* best = nullptr;
    int bestOrder = 0;
    for (Collider2D* c : overlapPointAll(p)) {
        const int order = sortingOrderOf(c->gameObject());
        // Orders 0, 5, 5 give the later in the tree of the two fives. For two colliders on the
        // same object laterInTree is false both ways, so the one registered first stays.
        if (!best || order > bestOrder || (order == bestOrder && laterInTree(c->gameObject(), best->gameObject()))) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

} // namespace eng
