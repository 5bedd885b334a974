/*
 * Builds small UI trees and records the pointer events their nodes receive. Recorders append to
 * one log shared by the whole test program, and a test empties it before acting, then takes the
 * entries and compares them in order. Nodes get their image here, which is what lets a pointer hit
 * them.
 */
#pragma once
// Trees and recorders the UI tests build on.
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace uiprobe {

// The static lives in an inline function, so every source file that includes this header shares
// one log. It outlives a single test, so leftovers remain until they are taken.
inline std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
}
// Returns the entries and leaves the log empty, so the next call sees only what came after.
inline std::vector<std::string> take() { return std::exchange(log(), {}); }

// Records every pointer event as "name.event".
class Recorder : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler,
                 public eng::IPointerEnterHandler,
                 public eng::IPointerExitHandler {
public:
    // Uses the node's name, not its path, so recorded nodes need distinct names within a test.
    void rec(const char* what) { log().push_back(name() + "." + what); }
    void onPointerDown(const eng::PointerEvent&) override { rec("down"); }
    void onPointerUp(const eng::PointerEvent&) override { rec("up"); }
    void onPointerClick(const eng::PointerEvent&) override { rec("click"); }
    void onBeginDrag(const eng::PointerEvent&) override { rec("begin"); }
    void onPointerDrag(const eng::PointerEvent&) override { rec("drag"); }
    void onEndDrag(const eng::PointerEvent&) override { rec("end"); }
    void onPointerEnter(const eng::PointerEvent&) override { rec("enter"); }
    void onPointerExit(const eng::PointerEvent&) override { rec("exit"); }
};

// Only clicks.
class ClickCounter : public eng::Component, public eng::IPointerClickHandler {
public:
    int clicks = 0;
    void onPointerClick(const eng::PointerEvent&) override { ++clicks; }
};

// A node with an image of that size at that local position.
inline eng::GameObject* box(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size) {
    auto* o = w.create(name, parent);
    o->transform().setLocalPosition({pos.x, pos.y, 0});
    o->transform().setSize(size);
    // The image takes hits by default; a test that wants a node to be passed over clears its
    // raycastTarget.
    o->addComponent<eng::Image>();
    return o;
}

// A full-screen canvas root without an image of its own.
inline eng::GameObject* canvas(eng::World& w, const std::string& name, int sortOrder = 0) {
    auto* o = w.create(name);
    o->transform().setSize({eng::Canvas::kWidth, eng::Canvas::kHeight});
    o->addComponent<eng::Canvas>()->sortOrder = sortOrder;
    return o;
}

} // namespace uiprobe
