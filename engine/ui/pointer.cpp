/*
 * Turns queued presses, moves, releases and leaves into handler calls, once per Input phase. Each
 * event is hit-tested against the graphics first and against physics colliders only when no
 * graphic is hit, then hover is updated and the event goes to the nearest handler up the tree. A
 * press records its targets, and later moves, held calls and the release work from those records
 * rather than from whatever is under the pointer. Targets are kept in references that read null
 * once destroyed, since handlers may destroy objects.
 */
#include "engine/ui/pointer.h"

#include <cmath>

#include "engine/physics/physics2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace eng {
namespace {

// A disabled or inactive handler does not count, so the search in handlerOf carries on to the
// parent.
template <class H>
bool handles(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object, from o up, with an active component handling H.
template <class H>
GameObject* handlerOf(GameObject* o) {
    for (; o; o = o->parent())
        if (handles<H>(*o)) return o;
    return nullptr;
}

// Calls fn on every active component of o handling H. A handler may destroy anything, o included.
template <class H, class F>
void send(GameObject* o, F&& fn) {
    if (!o) return;
    Ref<GameObject> keep(o);
    // Each handle is resolved just before its call, so a component destroyed or disabled by an
    // earlier handler is skipped.
    for (auto& r : o->componentHandles()) {
        if (!keep) return;
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) fn(*h);
    }
}

template <class F>
void sendMouse(Collider2D* c, F&& fn) {
    if (c) send<MouseHandler>(&c->gameObject(), fn);
}

// Whether the world point lies in the rect of that size centred on the matrix origin.
bool rectContains(const Affine2& m, Vec2 size, Vec2 p) {
    Affine2 inv;
    // A matrix without an inverse, such as one with zero scale, contains no point.
    if (!m.invert(inv)) return false;
    const Vec2 l = inv.apply(p);
    // Edges count as inside: a size of 100 by 40 accepts x from -50 to 50 and y from -20 to 20.
    return std::fabs(l.x) <= size.x * 0.5f && std::fabs(l.y) <= size.y * 0.5f;
}

} // namespace

PointerInput::PointerInput(Engine& engine) : engine_(engine) {
    system_ = engine_.addSystem(Engine::Phase::Input, [this] { processQueue(); });
    queue_.reserve(16);
    working_.reserve(16);
}

// The registered callback captures this, so it must not outlive the object.
PointerInput::~PointerInput() { engine_.removeSystem(system_); }

void PointerInput::press(Vec2 p) { queue_.push_back({Kind::Press, p}); }
void PointerInput::move(Vec2 p) { queue_.push_back({Kind::Move, p}); }
void PointerInput::release(Vec2 p) { queue_.push_back({Kind::Release, p}); }
void PointerInput::leave() { queue_.push_back({Kind::Leave, {}}); }

void PointerInput::processQueue() {
    // Handlers may queue more input: that waits for the next pass.
    working_.swap(queue_);
    // These describe the whole pass: a press and a release queued together set both.
    downThisFrame_ = upThisFrame_ = false;
    for (const Queued& q : working_) {
        if (q.kind == Kind::Press) downThisFrame_ = true;
        if (q.kind == Kind::Release) upThisFrame_ = true;
        handle(q);
    }
    working_.clear();
    // Runs after the queue, so a press released within the same pass gets no held call.
    sendHeld();
}

void PointerInput::handle(const Queued& q) {
    switch (q.kind) {
    case Kind::Press: onPress(q.point); break;
    case Kind::Move: onMove(q.point); break;
    case Kind::Release: onRelease(q.point); break;
    case Kind::Leave:
        // The release comes first, at the last known position, so an open press or drag still gets
        // its ending before the hover is cleared.
        if (pressed_) onRelease(position_);
        updateHover(nullptr, nullptr);
        hasPosition_ = false;
        break;
    }
}

// ---- hit test --------------------------------------------------------------------------------

// A type is a Graphic or a Canvas for all its instances, so the cast is made once per type.
inline PointerInput::TypeFlags PointerInput::flagsOf(const Component& c) {
    const TypeInfo* t = &c.typeInfo();
    for (const auto& [type, flags] : types_)
        if (type == t) [[likely]]
            return flags;
    TypeFlags f;
    f.graphic = dynamic_cast<const Graphic*>(&c) != nullptr;
    f.canvas = dynamic_cast<const Canvas*>(&c) != nullptr;
    f.mask = dynamic_cast<const RectMask2D*>(&c) != nullptr;
    types_.emplace_back(t, f);
    return f;
}

namespace {
// The local matrix without trigonometry in the common unrotated case.
Affine2 localOf(const Transform& t) {
    if (t.localRotationZ() != 0) return t.localMatrix();
    const Vec3 p = t.localPosition(), s = t.localScale();
    // Scale, then offset: with scale 2 and position 10, local x 5 becomes 20.
    return {s.x, 0, 0, s.y, p.x, p.y};
}
} // namespace

// The order is passed by value, so a Canvas replaces it for its own object and subtree while
// siblings keep the parent's. All components are looked at before the hit test, so the Canvas
// order applies wherever it sits in the list.
void PointerInput::raycastNode(const GameObject& o, const Affine2& parent, int order) {
    if (!o.activeInHierarchy()) return;
    const Transform& tr = o.transform();
    const Affine2 m = parent * localOf(tr);
    bool target = false;
    bool masked = false;
    for (const auto& c : o.components()) {
        const TypeFlags f = flagsOf(*c);
        // Cheap field checks before the liveness check, which reads another cache line.
        if (f.graphic && !target && static_cast<const Graphic&>(*c).raycastTarget && c->isActiveAndEnabled()) target = true;
        if (f.canvas && c->isActiveAndEnabled()) order = static_cast<const Canvas&>(*c).sortOrder;
        if (f.mask && c->isActiveAndEnabled()) masked = true;
    }
    // Later in tree order draws above, so ties go to the latest.
    if (target && (!best_ || order >= bestOrder_) && rectContains(m, tr.size(), probe_)) {
        best_ = &o;
        bestOrder_ = order;
    }
    // Only a mask cuts off the subtree; without one, children lying outside their parent's rect
    // can still be hit.
    if (masked && !rectContains(m, tr.size(), probe_)) return;
    for (int i = 0, n = o.childCount(); i < n; ++i) raycastNode(*o.child(i), m, order);
}

GameObject* PointerInput::raycast(Vec2 p) {
    probe_ = p;
    best_ = nullptr;
    bestOrder_ = 0;
    const Affine2 identity;
    for (const auto& root : engine_.world().roots()) raycastNode(*root, identity, 0);
    return const_cast<GameObject*>(best_);
}

Collider2D* PointerInput::colliderAt(Vec2 p) {
    // Any graphic hit covers the colliders behind it.
    if (raycast(p)) return nullptr;
    Physics2D* physics = engine_.tryExt<Physics2D>();
    return physics ? physics->pick(p) : nullptr;
}

// ---- routing ---------------------------------------------------------------------------------

PointerEvent PointerInput::makeEvent(GameObject* hit) const {
    PointerEvent e;
    e.position = position_;
    e.pressPosition = pressPosition_;
    e.hit = hit;
    e.pressed = pressTarget_.get();
    e.dragging = dragging_;
    return e;
}

void PointerInput::setSelected(GameObject* o) {
    // Selecting the same object again sends nothing. The new selection is stored before the calls
    // below, so a handler that reads it sees the new state.
    if (selected_.get() == o) return;
    PointerEvent e = makeEvent(hover_.get());
    GameObject* old = selected_.get();
    selected_ = o;
    send<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.onDeselect(e); });
    send<ISelectHandler>(o, [&](ISelectHandler& h) { h.onPointerSelect(e); });
}

// Only the nearest handler is told, not its ancestors: going from a child with its own handlers to
// a parent with some exits the child and enters the parent. Graphics and colliders are tracked
// apart, and since a graphic hit comes with a null collider, moving onto one sends the collider
// its mouse exit.
void PointerInput::updateHover(GameObject* hit, Collider2D* collider) {
    GameObject* old = hover_.get();
    if (old != hit) {
        GameObject* exitOld = handlerOf<IPointerExitHandler>(old);
        GameObject* enterNew = handlerOf<IPointerEnterHandler>(hit);
        // Moving between parts of one handler is no exit and no enter.
        const bool exits = exitOld && exitOld != handlerOf<IPointerExitHandler>(hit);
        const bool enters = enterNew && enterNew != handlerOf<IPointerEnterHandler>(old);
        hover_ = hit;
        PointerEvent e = makeEvent(hit);
        if (exits) send<IPointerExitHandler>(exitOld, [&](IPointerExitHandler& h) { h.onPointerExit(e); });
        if (enters) send<IPointerEnterHandler>(enterNew, [&](IPointerEnterHandler& h) { h.onPointerEnter(e); });
    }
    Collider2D* oldCollider = hoverCollider_.get();
    if (oldCollider == collider) return;
    hoverCollider_ = collider;
    sendMouse(oldCollider, [](MouseHandler& h) { h.onMouseExit(); });
    sendMouse(collider, [](MouseHandler& h) { h.onMouseEnter(); });
}

void PointerInput::onPress(Vec2 p) {
    // A second press without a release first finishes the earlier one, so its targets are not
    // overwritten halfway.
    if (pressed_) onRelease(position_);
    position_ = pressPosition_ = p;
    hasPosition_ = true;
    GameObject* hit = raycast(p);
    Physics2D* physics = hit ? nullptr : engine_.tryExt<Physics2D>();
    Collider2D* collider = physics ? physics->pick(p) : nullptr;
    updateHover(hit, collider);

    pressed_ = true;
    dragging_ = false;
    clickEligible_ = true;
    GameObject* down = handlerOf<IPointerDownHandler>(hit);
    clickTarget_ = handlerOf<IPointerClickHandler>(hit);
    // An object that handles only clicks still becomes the pressed one in events, though no down
    // call is sent to it.
    pressTarget_ = down ? down : clickTarget_.get();
    dragTarget_ = handlerOf<IDragHandler>(hit);
    if (!dragTarget_) dragTarget_ = handlerOf<IBeginDragHandler>(hit);
    heldTarget_ = handlerOf<IPointerHeldHandler>(hit);
    pressCollider_ = collider;

    // Pressing where nothing handles selection passes null, which deselects the old object; this
    // is how an InputField ends its edit when the press lands elsewhere.
    setSelected(handlerOf<ISelectHandler>(hit));
    PointerEvent e = makeEvent(hit);
    send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(e); });
    sendMouse(collider, [](MouseHandler& h) { h.onMouseDown(); });
}

GameObject* PointerInput::hoverAt(Vec2 p) {
    GameObject* hit = raycast(p);
    Physics2D* physics = hit ? nullptr : engine_.tryExt<Physics2D>();
    updateHover(hit, physics ? physics->pick(p) : nullptr);
    // Read back from the reference because the enter and exit handlers may have destroyed the hit
    // object.
    return hover_.get();
}

void PointerInput::onMove(Vec2 p) {
    // Must be taken before position_ is overwritten, or the delta would be zero.
    const Vec2 delta = p - position_;
    position_ = p;
    hasPosition_ = true;
    GameObject* hit = hoverAt(p);
    if (!pressed_) return;

    GameObject* drag = dragTarget_.get();
    // Without a drag target the click stays eligible however far the pointer travels, as long as
    // it is released on the same click handler.
    if (!drag) return;
    PointerEvent e = makeEvent(hit);
    e.delta = delta;
    if (!dragging_) {
        // Smaller movements leave the press a click. Once past the threshold the drag lasts until
        // release, even if the pointer comes back.
        if ((p - pressPosition_).length() < kDragThreshold) return;
        dragging_ = true;
        clickEligible_ = false;
        e.dragging = true;
        send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(e); });
    }
    // The move that begins a drag also sends this first drag call; the target is read again
    // because the begin handler may have destroyed it.
    send<IDragHandler>(dragTarget_.get(), [&](IDragHandler& h) { h.onPointerDrag(e); });
}

void PointerInput::onRelease(Vec2 p) {
    if (!pressed_) return;
    // What is under the pointer now: something may have opened over the press since it went down.
    if (p != position_) {
        // A release at a new point counts as a move first, so a drag gets its last step and can
        // even begin here.
        onMove(p);
    } else {
        hoverAt(p);
    }
    GameObject* hit = hover_.get();
    // Built before the state is cleared, so the handlers still see the pressed object and whether
    // a drag was on.
    PointerEvent e = makeEvent(hit);
    pressed_ = false;
    heldTarget_.reset();

    send<IPointerUpHandler>(pressTarget_.get(), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
    GameObject* click = clickTarget_.get();
    // Handlers are compared, not hit objects: pressing a button's label and releasing on its icon
    // still clicks the button.
    if (clickEligible_ && click && handlerOf<IPointerClickHandler>(hit) == click)
        send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.onPointerClick(e); });
    if (dragging_) send<IEndDragHandler>(dragTarget_.get(), [&](IEndDragHandler& h) { h.onEndDrag(e); });
    dragging_ = false;

    Collider2D* downOn = pressCollider_.get();
    pressCollider_.reset();
    sendMouse(downOn, [](MouseHandler& h) { h.onMouseUp(); });
    // The collider that was pressed gets onMouseUp wherever the pointer is, but this call only if
    // the pointer is still over it.
    if (downOn && downOn == hoverCollider_.get()) sendMouse(downOn, [](MouseHandler& h) { h.onMouseUpAsButton(); });

    // Dropped last, since the calls above read them.
    pressTarget_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
}

// Goes to what was pressed, even when the pointer has since moved off it or has not moved at all.
void PointerInput::sendHeld() {
    if (!pressed_) return;
    if (GameObject* held = heldTarget_.get()) {
        PointerEvent e = makeEvent(hover_.get());
        send<IPointerHeldHandler>(held, [&](IPointerHeldHandler& h) { h.onPointerHeld(e); });
    }
    sendMouse(pressCollider_.get(), [](MouseHandler& h) { h.onMouseDrag(); });
}

} // namespace eng
