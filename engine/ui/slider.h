#pragma once
#include <vector>

#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace eng {

// A value between min and max set by pressing or dragging along its track. The track is the
// handle's parent (or the slider itself without a handle); the handle and the fill follow the value.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    UiEvent<float> onValueChanged;

    static void reflect(Reflect<Slider>& r) {
        r.field("value", &Slider::value).field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue);
        r.field("wholeNumbers", &Slider::wholeNumbers).field("interactable", &Slider::interactable);
        r.field("direction", &Slider::direction);
        r.field("fillRect", &Slider::fillRect).field("handleRect", &Slider::handleRect);
        r.field("onValueChanged", &Slider::onValueChanged);
    }

    float getValue() const { return value; }
    // Clamped to [min, max] (and rounded with whole numbers); listeners run when it changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n) { setValue(lerp(minValue, maxValue, n)); }

    void start() override { setValueWithoutNotify(value); }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;

private:
    Transform& track() const;
    bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float clampValue(float v) const;
    float axisOf(Vec2 worldPoint) const; // along the track, in track units from its centre
    void setFromPointer(Vec2 worldPoint);
    void layout();

    float grabOffset_ = 0;
};

} // namespace eng
