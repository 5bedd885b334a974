#pragma once
#include <vector>

#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace eng {

// A viewport over a larger content node (a direct child of the viewport). Dragging moves the content
// with the finger, clamped so the viewport stays covered; no elasticity or inertia. The normalised
// position is 0..1 per axis: 0 shows the left / bottom end, 1 the right / top end.
// moreBefore and moreAfter, when set, show while content lies beyond the viewport above (or left of)
// and below (or right of) it, so a player sees that there is more to scroll to.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport; // null: this object
    bool horizontal = true;
    bool vertical = true;
    Ref<GameObject> moreBefore;
    Ref<GameObject> moreAfter;
    UiEvent<Vec2> onValueChanged;

    static void reflect(Reflect<ScrollRect>& r) {
        r.field("content", &ScrollRect::content).field("viewport", &ScrollRect::viewport);
        r.field("horizontal", &ScrollRect::horizontal).field("vertical", &ScrollRect::vertical);
        r.field("moreBefore", &ScrollRect::moreBefore).field("moreAfter", &ScrollRect::moreAfter);
        r.field("onValueChanged", &ScrollRect::onValueChanged);
    }

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
    bool isDragging() const { return dragging_; }

    void onBeginDrag(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent&) override { dragging_ = false; }
    void lateUpdate() override { showMore(); }

private:
    GameObject* view() const;
    // How far the content may move from centred along each axis (0 when it fits).
    Vec2 slack() const;
    // Moves the content to that local position, clamped; listeners run when the position changed.
    void moveContent(Vec2 local);
    // Shows each "more" marker exactly while content is hidden on its side.
    void showMore();

    bool dragging_ = false;
    Vec2 contentStart_;
    Vec2 pointerStart_;
};

} // namespace eng
