/*
 * Keeps a slider's value, handle and fill in step. Pointer input becomes a fraction of the track,
 * then a value through setValue, which notifies listeners only on a change. Layout runs the other
 * way, from the stored value to positions, and never raises the event. Handle and fill are placed
 * as offsets from the centre of their parents.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

Transform& Slider::track() const {
    GameObject* h = handleRect.get();
    if (h && h->parent()) return h->parent()->transform();
    return transform();
}

float Slider::clampValue(float v) const {
    // The bounds are sorted first because std::clamp needs low <= high, and minValue may be the
    // larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setValueWithoutNotify(float v) {
    value = clampValue(v);
    layout();
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // Dragging within one whole-number step ends here, with neither a layout nor an event.
    if (v == value) return;
    setValueWithoutNotify(v);
    onValueChanged.invokeWhile(*this, value);
}

float Slider::axisOf(Vec2 p) const {
    const Vec2 l = track().toLocal(p);
    return vertical() ? l.y : l.x;
}

void Slider::setFromPointer(Vec2 p) {
    const Vec2 size = track().size();
    const float length = vertical() ? size.y : size.x;
    if (length <= 0) return;
    // On a track 200 long, a point 50 past the centre gives 50 / 200 + 0.5 = 0.75, or 0.25 when
    // reversed.
    float n = std::clamp((axisOf(p) + grabOffset_) / length + 0.5f, 0.f, 1.f);
    if (reversed()) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(const PointerEvent& e) {
    if (!interactable) return;
    grabOffset_ = 0;
    // Grabbing the handle keeps it under the finger instead of jumping to the press point.
    if (GameObject* h = handleRect.get(); h && h->activeInHierarchy() && h->transform().contains(e.position)) {
        const Vec2 centre = h->transform().position().xy();
        // If the handle's centre is at 20 and the press at 26, the offset is -6, so the press maps
        // back to 20. Later drags reuse it until the next press resets it.
        grabOffset_ = axisOf(centre) - axisOf(e.position);
    }
    setFromPointer(e.position);
}

void Slider::onPointerDrag(const PointerEvent& e) {
    if (interactable) setFromPointer(e.position);
}

void Slider::layout() {
    const float n = reversed() ? 1 - normalizedValue() : normalizedValue();
    if (GameObject* h = handleRect.get()) {
        const Vec2 size = track().size();
        Vec3 p = h->transform().localPosition();
        if (vertical()) p.y = (n - 0.5f) * size.y;
        else p.x = (n - 0.5f) * size.x;
        h->transform().setLocalPosition(p);
    }
    GameObject* f = fillRect.get();
    if (!f || !f->parent()) return;
    // The fill grows from the track's start edge within its parent.
    const Vec2 area = f->parent()->transform().size();
    // Not flipped for reversed directions, since the length is the same; only the centre below
    // changes side.
    const float fill = normalizedValue();
    Vec2 s = f->transform().size();
    Vec3 p = f->transform().localPosition();
    const float length = vertical() ? area.y : area.x;
    const float grown = fill * length;
    // A fill of 0.25 on a length of 200 is 50 long. Its centre is -75, covering -100 to -50, or 75
    // when reversed.
    const float centre = reversed() ? length * 0.5f - grown * 0.5f : -length * 0.5f + grown * 0.5f;
    if (vertical()) {
        s.y = grown;
        p.y = centre;
    } else {
        s.x = grown;
        p.x = centre;
    }
    f->transform().setSize(s);
    f->transform().setLocalPosition(p);
}

} // namespace eng
