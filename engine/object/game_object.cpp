#include "engine/object/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/object/world.h"

namespace eng {
namespace {

// The case numbers are positions in the MessageArg variant, so reordering its alternatives means
// changing them here.
ArgKind kindOf(const MessageArg& a) {
    switch (a.index()) {
    case 1: return ArgKind::Int;
    case 2: return ArgKind::Float;
    case 3: return ArgKind::String;
    case 4: return ArgKind::Object;
    case 5: return ArgKind::Node;
    default: return ArgKind::None;
    }
}

// Picks the handler for an argument: the exact kind, then a compatible one, then one taking nothing.
const MessageHandler* pick(const std::vector<MessageHandler>& hs, ArgKind k, MessageArg& converted, const MessageArg& arg) {
    for (const auto& h : hs)
        if (h.kind == k) return &h;
    for (const auto& h : hs) {
        if (h.kind == ArgKind::Float && k == ArgKind::Int) {
            // An int reaches a Float handler as a float. The caller fills converted with a copy of
            // arg, so the other matches need no assignment; a float is not narrowed to an int.
            converted = static_cast<float>(std::get<int>(arg));
            return &h;
        }
        if ((h.kind == ArgKind::Object && k == ArgKind::Node) || (h.kind == ArgKind::Node && k == ArgKind::Object))
            return &h;
    }
    for (const auto& h : hs)
        if (h.kind == ArgKind::None) return &h;
    return nullptr;
}

// Splits a matrix into position, rotation and scale. Rotation comes from the x axis (a, b), and sy
// from the determinant divided by sx, so a mirror shows up as a negative sy: a = 1, d = -1 gives
// rotation 0 and scale (1, -1). Shear is lost, since these three values cannot express it; the z
// scale is kept.
void decompose(const Affine2& m, Transform& t, float z) {
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float rot = std::atan2(m.b, m.a) * 180.f / 3.14159265358979f;
    const float sy = sx > 1e-12f ? (m.a * m.d - m.b * m.c) / sx : std::sqrt(m.c * m.c + m.d * m.d);
    t.setLocalPosition({m.tx, m.ty, z});
    t.setLocalRotationZ(rot);
    const Vec3 s = t.localScale();
    t.setLocalScale({sx, sy, s.z});
}

} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::findChild(std::string_view n) const {
    for (const auto& c : children_)
        if (c->alive() && c->name_ == n) return c.get();
    return nullptr;
}

GameObject* GameObject::find(std::string_view p) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        cur = cur->findChild(p.substr(start, end - start));
        start = end + 1;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

std::string GameObject::sourceFile() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->sourceFile_.empty()) return o->sourceFile_;
    return {};
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A root takes being in a world as its parent's activity, so nothing becomes active outside
    // one.
    propagateActive(parent_ ? parent_->activeInHierarchy_ : world_ != nullptr);
}

std::vector<Ref<Component>> GameObject::componentHandles() const {
    std::vector<Ref<Component>> out;
    out.reserve(components_.size());
    for (const auto& c : components_)
        if (c->alive()) out.emplace_back(c.get());
    return out;
}

// Goes on only where the combined state really flips: a child switched off by itself stays
// untouched, with its whole subtree, when its parent is reactivated.
void GameObject::propagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyStarted_ && world_ != nullptr;
    if (now == activeInHierarchy_) return;
    // Set before the hooks run, so that they see the new state and nested changes compare against
    // it.
    activeInHierarchy_ = now;
    Ref<GameObject> self(this);
    for (auto& r : componentHandles()) {
        Component* c = r.get();
        if (!c || c->destroyStarted_) continue;
        if (now) {
            enableComponent(*c);
        } else if (c->activeAndEnabled_) {
            disableComponent(*c);
        }
        // A hook may have destroyed this object or flipped its state again; in the second case the
        // nested call has dealt with the rest, so this one stops.
        if (!self || activeInHierarchy_ != now) return;
    }
    std::vector<Ref<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        GameObject* ch = k.get();
        if (ch && ch->parent_ == this) ch->propagateActive(activeInHierarchy_);
        if (!self || activeInHierarchy_ != now) return;
    }
}

bool GameObject::wake(Component& c) {
    if (c.awoken_) return true;
    Ref<Component> alive(&c);
    // Set before the call, so that awake is not entered twice when it toggles its own component's
    // switch.
    c.awoken_ = true;
    c.awake();
    return alive && !c.destroyStarted_;
}

// Wakes the component first if it never was; awake may change anything, so the checks follow it.
void GameObject::enableComponent(Component& c) {
    if (!wake(c)) return;
    if (!c.enabledSelf_ || c.activeAndEnabled_ || !activeInHierarchy_) return;
    c.activeAndEnabled_ = true;
    if (world_) {
        world_->registerActive(c);
        if (!c.started_) world_->pendingStart_.emplace_back(&c);
    }
    c.onEnable();
}

void GameObject::disableComponent(Component& c) {
    c.activeAndEnabled_ = false;
    if (world_) {
        world_->unregisterActive(c);
        // Switching off the component alone leaves its routines running; they stop here only when
        // the object itself went inactive, which propagateActive records before calling.
        if (!activeInHierarchy_) world_->scheduler().stopRoutines(c);
    }
    c.onDisable();
}

void GameObject::attachComponent(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.type_ = &type;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) enableComponent(ref);
}

Component* GameObject::addComponent(std::string_view typeName) {
    const TypeInfo* t = Registry::byName(typeName);
    if (!t || !t->create) {
        Log::warning("no component type named \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    auto c = t->create();
    Component* raw = c.get();
    attachComponent(std::move(c), *t);
    return raw;
}

int GameObject::sendMessage(std::string_view method, const MessageArg& arg) {
    const ArgKind k = kindOf(arg);
    Ref<GameObject> self(this);
    int n = 0;
    for (auto& r : componentHandles()) {
        Component* c = r.get();
        if (!c) continue;
        const auto* hs = c->type_->handlers(method);
        if (!hs) continue;
        MessageArg converted = arg;
        const MessageHandler* h = pick(*hs, k, converted, arg);
        if (!h) continue;
        h->call(*c, converted);
        ++n;
        if (!self) break;
    }
    return n;
}

void GameObject::dontDestroyOnLoad() {
    if (parent_) setParent(nullptr, true);
    persistent_ = true;
}

int GameObject::siblingIndex() const {
    const auto* kids = const_cast<GameObject*>(this)->siblings();
    if (!kids) return 0;
    for (size_t i = 0; i < kids->size(); ++i)
        if ((*kids)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto* kids = siblings();
    if (!kids) return;
    const int from = siblingIndex();
    auto self = std::move((*kids)[static_cast<size_t>(from)]);
    kids->erase(kids->begin() + from);
    // Clamped after the removal, so the index counts positions without this object: among A, B, C,
    // moving A to 2 gives B, C, A, and a larger index does the same.
    index = std::clamp(index, 0, static_cast<int>(kids->size()));
    kids->insert(kids->begin() + index, std::move(self));
}

std::vector<std::unique_ptr<GameObject>>* GameObject::siblings() {
    if (parent_) return &parent_->children_;
    return world_ ? &world_->roots_ : nullptr;
}

Affine2 GameObject::parentWorld() const { return parent_ ? parent_->transform_.worldMatrix() : Affine2{}; }

void GameObject::setParent(GameObject* np, bool stays) {
    if (np == this || (np && np->isDescendantOf(*this))) {
        Log::warning("cannot put \"" + name_ + "\" under itself");
        return;
    }
    if (destroyStarted_ || !alive()) return;
    World* w = world_ ? world_ : (np ? np->world_ : nullptr);
    auto* from = siblings();
    if (!from || (!np && !w)) {
        Log::warning("\"" + name_ + "\" is not in the world; attach it with World::adopt");
        return;
    }
    // Taken before the move, while parent_ still names the old parent; the new local transform is
    // worked out from it below.
    const Affine2 before = transform_.worldMatrix();
    const float zBefore = transform_.position().z;
    auto it = std::find_if(from->begin(), from->end(), [this](const auto& p) { return p.get() == this; });
    if (it == from->end()) return;
    // Ownership passes through self, because the list holds the object's owning pointer. Erasing
    // before the push also puts the object last when the parent stays the same.
    auto self = std::move(*it);
    from->erase(it);
    parent_ = np;
    auto* to = np ? &np->children_ : &w->roots_;
    to->push_back(std::move(self));
    if (w && world_ != w) w->setWorld(*this);
    if (stays) {
        Affine2 inv;
        // New local = inverse of the parent's world matrix * old world matrix: under an unrotated,
        // unscaled parent at (10, 0), an object at (12, 0) gets local (2, 0). A parent with zero
        // scale has no inverse, and the local values then stay as they were.
        if (parentWorld().invert(inv)) {
            const float pz = np ? np->transform_.position().z : 0.f;
            decompose(inv * before, transform_, zBefore - pz);
        }
    }
    // Done last, so that hooks run with the tree and the placement already in their new state.
    propagateActive(np ? np->activeInHierarchy_ : world_ != nullptr);
}

} // namespace eng
