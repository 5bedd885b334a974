#pragma once
#include <functional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/physics/collider2d.h"

// Tap and drag events of a pointer over a box collider (for room sprites rather than UI).
class ColiderEvent : public eng::Component, public eng::MouseHandler {
public:
    using VoidDelegate = std::function<void(eng::GameObject*)>;
    using callBC = std::function<void(eng::GameObject*)>;

    VoidDelegate onClick, onEndDrag, onDrag, onPress, onBeginDrag;
    float clickTime = 0.3f;           // a release within this many seconds of the press is a click
    float curClickTime = 0;           // seconds since the last press
    eng::Ref<eng::GameObject> parent; // not used
    bool canClick = false;
    bool isPres = false;
    bool isDrage = false;
    bool isBeginDrag = false;
    eng::Vec2 oldPos; // the pointer at the press

    static void reflect(eng::Reflect<ColiderEvent>& r) { r.field("clickTime", &ColiderEvent::clickTime); }

    // Binds bc(tr) to a type ("onClick", "onEndDrag", "onDrag", "onPress", "onBeginDrag"); a later
    // binding replaces it. Needs a box collider on tr; other names bind nothing.
    static void AddOnEvent(eng::GameObject* tr, callBC bc, const std::string& nType);

    void update() override;
    void onMouseDown() override;
    void onMouseUpAsButton() override;
    void onMouseEnter() override;
    void onMouseExit() override;

private:
    VoidDelegate* slot(const std::string& nType);
    static eng::Vec2 pointer();
    static void fire(const VoidDelegate& d, eng::GameObject* o);
    bool wasDown_ = false;
};
