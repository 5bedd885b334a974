#pragma once
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/time/engine.h"

namespace eng {

class Collider2D;

// What a handler learns about the pointer. Points are in canvas units.
struct PointerEvent {
    Vec2 position;                 // where the pointer is now
    Vec2 pressPosition;            // where it went down
    Vec2 delta;                    // movement since the previous event
    GameObject* hit = nullptr;     // the raycast target under the pointer (may be null)
    GameObject* pressed = nullptr; // the object that got the down
    bool dragging = false;
};

// Handler interfaces; a component implements any of them alongside Component. An event goes to the
// nearest object (the hit one or an ancestor) with an active component handling its kind.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
// Called once per frame, in the input phase, while the pointer stays down.
class IPointerHeldHandler {
public:
    virtual ~IPointerHeldHandler() = default;
    virtual void onPointerHeld(const PointerEvent& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onPointerDrag(const PointerEvent& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEvent& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(const PointerEvent& e) = 0;
};
// Selection follows presses: pressing a selectable selects it, pressing elsewhere deselects it.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void onPointerSelect(const PointerEvent& e) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void onDeselect(const PointerEvent& e) = 0;
};

// Pointer routing for one engine: press / move / release (canvas units) are queued and handled in
// the input phase of the next frame, before fixed steps and updates. The pointer behaves as a
// mouse: hover follows its position, pressed or not.
class PointerInput : public EngineExtension {
public:
    // Movement (canvas units) from the press point after which a drag begins; a drag cancels the click.
    static constexpr float kDragThreshold = 5;

    explicit PointerInput(Engine& engine);
    ~PointerInput() override;

    void press(Vec2 canvasPoint);
    void move(Vec2 canvasPoint);
    void release(Vec2 canvasPoint);
    // The pointer left the screen: hover ends.
    void leave();

    // Handles the queued events now (the input phase does this every frame), then the held calls.
    void processQueue();

    // The topmost active raycast target under the point, or null. Children of a RectMask2D count only
    // inside its rect.
    GameObject* raycast(Vec2 canvasPoint);
    bool overUI(Vec2 canvasPoint) { return raycast(canvasPoint) != nullptr; }
    // Whether the pointer's last position is over a UI element.
    bool isPointerOverUI() { return hasPosition_ && overUI(position_); }
    // The topmost collider under the point when no UI element is over it (UI blocks colliders).
    Collider2D* colliderAt(Vec2 canvasPoint);

    bool isPressed() const { return pressed_; }
    // Whether the pointer went down, or up, in this frame's input phase (for components that poll).
    bool pressedThisFrame() const { return downThisFrame_; }
    bool releasedThisFrame() const { return upThisFrame_; }
    Vec2 position() const { return position_; }
    GameObject* pressTarget() const { return pressTarget_.get(); }
    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* o);

private:
    enum class Kind { Press, Move, Release, Leave };
    struct Queued {
        Kind kind;
        Vec2 point;
    };
    struct TypeFlags {
        bool graphic = false;
        bool canvas = false;
        bool mask = false;
    };

    void handle(const Queued& q);
    void onPress(Vec2 p);
    void onMove(Vec2 p);
    void onRelease(Vec2 p);
    void updateHover(GameObject* hit, Collider2D* collider);
    // Hit-tests the point and moves the hover there; returns what is hovered now.
    GameObject* hoverAt(Vec2 p);
    void sendHeld();
    PointerEvent makeEvent(GameObject* hit) const;
    TypeFlags flagsOf(const Component& c);
    void raycastNode(const GameObject& o, const Affine2& parent, int order);

    Engine& engine_;
    int system_ = 0;
    std::vector<Queued> queue_;
    std::vector<Queued> working_;
    std::vector<std::pair<const TypeInfo*, TypeFlags>> types_;

    // Raycast state of the current pass.
    Vec2 probe_;
    const GameObject* best_ = nullptr;
    int bestOrder_ = 0;

    bool hasPosition_ = false;
    Vec2 position_;
    Vec2 pressPosition_;
    bool pressed_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    bool dragging_ = false;
    bool clickEligible_ = false;
    Ref<GameObject> hover_;       // the raycast target last under the pointer
    Ref<GameObject> pressTarget_; // got the down (or would get the click)
    Ref<GameObject> clickTarget_;
    Ref<GameObject> dragTarget_;
    Ref<GameObject> heldTarget_;
    Ref<GameObject> selected_;
    Ref<Collider2D> hoverCollider_;
    Ref<Collider2D> pressCollider_;
};

} // namespace eng
