/*
 * Scrolls a content object inside a viewport by turning drags and normalised positions into a
 * clamped local position. Both routes end in moveContent, the one place that writes the position
 * and raises onValueChanged. The range on each axis comes from slack, worked out afresh on each
 * call, so resizing either object takes effect without any cached state. A drag relies on the
 * start points stored by onBeginDrag, while the markers are refreshed separately in lateUpdate.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

namespace eng {

GameObject* ScrollRect::view() const {
    GameObject* v = viewport.get();
    return v ? v : &gameObject();
}

// Half the overhang, with the content's own scale counted: content 500 wide in a viewport 300 wide
// may move 100 either way from centre.
Vec2 ScrollRect::slack() const {
    GameObject* c = content.get();
    if (!c) return {};
    const Vec2 vs = view()->transform().size();
    const Vec3 scale = c->transform().localScale();
    const Vec2 cs{c->transform().size().x * scale.x, c->transform().size().y * scale.y};
    return {std::max(0.f, (cs.x - vs.x) * 0.5f), std::max(0.f, (cs.y - vs.y) * 0.5f)};
}

// With a slack of 100, a position of 100 gives 0, 50 gives 0.25 and -100 gives 1. An axis that
// fits reads 0.
Vec2 ScrollRect::normalizedPosition() const {
    GameObject* c = content.get();
    if (!c) return {};
    const Vec2 s = slack();
    const Vec3 p = c->transform().localPosition();
    // Content centred at +slack shows its left (bottom) end; at -slack its right (top) end.
    auto axis = [](float pos, float range) { return range <= 0 ? 0.f : std::clamp((range - pos) / (2 * range), 0.f, 1.f); };
    return {axis(p.x, s.x), axis(p.y, s.y)};
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    GameObject* c = content.get();
    if (!c) return;
    const Vec2 s = slack();
    Vec3 p = c->transform().localPosition();
    // Inverse of normalizedPosition: 0.25 with a slack of 100 gives 50. An axis without slack
    // keeps its position.
    if (s.x > 0) p.x = s.x * (1 - 2 * std::clamp(n.x, 0.f, 1.f));
    if (s.y > 0) p.y = s.y * (1 - 2 * std::clamp(n.y, 0.f, 1.f));
    moveContent(p.xy());
}

void ScrollRect::moveContent(Vec2 local) {
    GameObject* c = content.get();
    if (!c) return;
    const Vec2 s = slack();
    Vec3 p = c->transform().localPosition();
    const Vec2 before = normalizedPosition();
    const Vec3 old = p;
    if (s.x > 0) p.x = std::clamp(local.x, -s.x, s.x);
    if (s.y > 0) p.y = std::clamp(local.y, -s.y, s.y);
    if (p == old) return;
    c->transform().setLocalPosition(p);
    const Vec2 now = normalizedPosition();
    // Content that lay past its limit can be pulled back to the edge while its clamped normalised
    // position stays the same, so listeners are not called.
    if (now == before) return;
    onValueChanged.invokeWhile(*this, now);
}

void ScrollRect::showMore() {
    if (!moreBefore && !moreAfter) return;
    const Vec2 s = slack();
    const Vec2 n = normalizedPosition();
    // Along the scroll axis: vertical content runs top (before) to bottom (after).
    const bool useY = vertical && (s.y > 0 || !horizontal);
    // One axis decides both markers: vertical if it is enabled and has room, or if horizontal is
    // off; otherwise horizontal.
    const float range = useY ? s.y : s.x;
    const float towardsAfter = useY ? 1 - n.y : n.x; // 0 at the first end, 1 at the last
    constexpr float kEdge = 0.001f;
    auto show = [](GameObject* marker, bool on) {
        if (marker && marker->activeSelf() != on) marker->setActive(on);
    };
    show(moreBefore.get(), range > 0 && towardsAfter > kEdge);
    show(moreAfter.get(), range > 0 && towardsAfter < 1 - kEdge);
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    GameObject* c = content.get();
    if (!c) return;
    dragging_ = true;
    contentStart_ = c->transform().localPosition().xy();
    // From the press point, so the content stays under the finger.
    pointerStart_ = view()->transform().toLocal(e.pressPosition);
}

void ScrollRect::onPointerDrag(const PointerEvent& e) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag rather than added up per event, so a pointer that
    // overshoots an end must come back before the content moves again.
    const Vec2 d = view()->transform().toLocal(e.position) - pointerStart_;
    Vec2 target = contentStart_;
    if (horizontal) target.x += d.x;
    if (vertical) target.y += d.y;
    moveContent(target);
}

} // namespace eng
